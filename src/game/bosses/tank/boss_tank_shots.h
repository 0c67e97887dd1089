#pragma once
#include "engine/core/instance.h"

/**
 * A straight shot of the tank: it flies level at 3 px a step the way the tank looks and
 * bursts on the first block or on the soldier, who loses a heart by the boss-shot rule.
 */
class tank_shot : public eng::Instance {
public:
    static constexpr double speed = 3;
    /** At creation: its picture, its body and its sound. */
    void on_create() override;
    /** Each step: the freeze, its flight, and its burst on a block or the soldier. */
    void on_step() override;

protected:
    virtual const char* sprite_name() const = 0;
    virtual const char* sound() const = 0;
    /** Its burst where it is, at depth -100 with its facing. */
    virtual eng::Instance* make_impact() = 0;

private:
    void burst();
};

/** The head gun's bullet. */
class boss_bullet2 final : public tank_shot {
protected:
    const char* sprite_name() const override { return "spr_tank_bullet"; }
    const char* sound() const override { return "s_boss_canon_top"; }
    eng::Instance* make_impact() override;
};

/** The body cannon's shell. */
class boss_bullet_b_1 final : public tank_shot {
protected:
    const char* sprite_name() const override { return "spr_tank_shell"; }
    const char* sound() const override { return "s_obj_canon_shot"; }
    eng::Instance* make_impact() override;
};

/** A shot's burst: plays once and goes. */
class tank_shot_impact : public eng::Instance {
public:
    /** At creation: its picture from the first frame. */
    void on_create() override;
    /** Each step: the pause freeze. */
    void on_step() override;
    /** When the burst has played through: removes itself. */
    void on_animation_end() override;

protected:
    virtual const char* sprite_name() const = 0;
};

/** The bullet's burst. */
class boss_bullet3 final : public tank_shot_impact {
protected:
    const char* sprite_name() const override { return "spr_tank_bullet_hit"; }
};

/** The shell's burst. */
class boss_bullet_b_2 final : public tank_shot_impact {
protected:
    const char* sprite_name() const override { return "spr_tank_shell_hit"; }
};
