#pragma once
#include "engine/core/instance.h"

/**
 * The family of bullet impacts: plays its sheet once from the first frame over
 * everything else of the room and goes at the end of it. The bullet gives it
 * depth and facing.
 */
class gun_impact : public eng::Instance {
public:
    /** At creation: the sheet named after the kind, from frame 0, and its sound. */
    void on_create() override;
    /** Every step: stands still while the game is paused. */
    void on_step() override;
    /** When the sheet has played once. */
    void on_animation_end() override { destroy(); }
    /** In the room draw pass: nothing, it draws at the end. */
    void on_draw() override {}
    /** In the draw-end pass: the sheet, over everything drawn before. */
    void on_draw_end() override { draw_self(); }

protected:
    /** The sound made at creation, or null for a silent one. */
    virtual const char* sound() const { return "s_bullet_explo"; }
};

class gun3effect3 final : public gun_impact {};
class gun7effect3 final : public gun_impact {};
class gun8effect3 final : public gun_impact {};
class gun9effect3 final : public gun_impact {};
/** The pistol's small puff makes no sound of its own. */
class gun1effect3 final : public gun_impact {
    const char* sound() const override { return nullptr; }
};
class gun2effect3 final : public gun_impact {};
class gun4effect3 final : public gun_impact {};
class gun5effect3 final : public gun_impact {};
/** The rocket's blast sounds like a bomb. */
class gun6effect3 final : public gun_impact {
    const char* sound() const override { return "s_char_boom_explo"; }
};
