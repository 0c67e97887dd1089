#pragma once
#include "engine/core/game.h"
#include "game/bosses/framework/boss_death.h"
#include "game/bosses/framework/boss_part.h"

/**
 * The last fight: a controller hidden in the ceiling sends the boss out of the ground
 * beside the soldier three times, on alternating sides, then into the air above the
 * ground he stands on, and again, until the shared hit points run out.
 */
class final_boss_cotroll final : public eng::Instance {
public:
    static constexpr double full_hp = 3000;
    static constexpr int drawn_depth = 90;
    // The room's floor line: a spot is free when no block crosses this height near it,
    // and the ground form rises there.
    static constexpr double spot_line_y = 230;
    static constexpr double rise_y = 236;
    static constexpr double spot_half_width = 15;
    static constexpr double near_min = 48, near_max = 110;  // from the soldier, px
    static constexpr int spot_tries = 20;
    static constexpr int ambushes_per_cycle = 3;
    static constexpr double platform_speed = -0.7;

    // A timer set from another's event has the lower number, so that it is not also
    // counted down in the frame it is set.
    enum Alarm : int {
        attack = 0,    // the next ambush or flight
        show_bar = 1,  // 60 after the trigger
        hide = 2,      // 120 after the trigger
    };
    static constexpr int bar_after = 60, hide_after = 120, first_attack_after = 50;
    static constexpr int ambush_every = 140, cycle_rest = 180;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_frame_end() override;
    void fields(eng::FieldVisitor& v) override;

    int active = 0;
    int i = 0;                // ambushes in this cycle
    int exit_gate = 0;        // the arena's exit gate: its object id in the room's map
    double shoot_xscale = 1;  // +1: the next ambush is left of the soldier
    double xset = 0;

private:
    void ambush();
    void flight();
};

class final_boss_form;

namespace final_boss {

/** Whether inst is the one object of the fight that counts the flash this frame. */
bool keeps_flash(const eng::Instance& inst);

}  // namespace final_boss

/** A form of the boss: damageable from its creation, flashing with the fight. */
class final_boss_form : public boss_part {
public:
    void on_create() override;
    void on_draw() override { draw_part(); }
    void on_frame_end() override;
    void fields(eng::FieldVisitor& v) override;

    int i = 0;
    int exit_gate = 0;  // handed on from the controller to every later form

protected:
    /** The next form of the boss where this one stands, with its facing and the gate. */
    template <class T>
    T* become();
    void make_body();
    void face_player();
    /** The end of the fight for a standing form: the death object here, and it is gone. */
    bool turn_into_death();
};

template <class T>
T* final_boss_form::become() {
    T* next = game().template create<T>(x, y);
    next->depth = depth;
    next->image_xscale = image_xscale;
    next->exit_gate = exit_gate;
    return next;
}

/** Rising out of the ground: two plays, then it shoots. */
class final_boss_shot final : public final_boss_form {
public:
    static constexpr int plays = 2;
    void on_create() override;
    void on_animation_end() override;
};

/** Standing and shooting: a shot at each end of a pose, three or four in all. */
class final_boss_shot1 final : public final_boss_form {
public:
    static constexpr int poses = 2;
    static constexpr double muzzle_x = 15, muzzle_y = -6;
    void on_create() override;
    void on_step() override;
    void on_animation_end() override;
};

/** Sinking back: six plays, then a flash and it is gone. */
class final_boss_shot2 final : public final_boss_form {
public:
    static constexpr int plays = 6;
    void on_create() override;
    void on_step() override;
    void on_animation_end() override;
};

/** In the air: it arrives, then fires six aimed shots, one a play. */
class final_boss_fly final : public final_boss_form {
public:
    static constexpr int shots = 6;
    void on_create() override;
    void on_step() override;
    void on_animation_end() override;
};

/** The flash where the boss appears or vanishes; it plays on under the pause. */
class final_boss_effect final : public eng::Instance {
public:
    void on_create() override;
    void on_animation_end() override { destroy(); }
};

/** The boss's end: 200 frames of the shared sequence, then it bursts into debris. */
class final_boss_death final : public boss_death {
public:
    static constexpr int length = 200;
    void on_create() override;
    void on_frame_end() override;

protected:
    const Sequence& sequence() const override;
    void end_actions() override;
};
