#pragma once
#include "engine/core/instance.h"
#include "engine/core/registry.h"

/**
 * The bullet impacts: plays its sheet once from the first frame over everything
 * else of the room and goes at the end of it. The bullet gives it depth and
 * facing. The impacts differ only in their sound, one row each.
 */
class gun_impact final : public eng::Instance {
public:
    struct Params {
        /** The sound made at creation, or null for a silent one. */
        const char* sound = "s_bullet_explo";
    };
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
};
