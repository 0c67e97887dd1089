#pragma once
#include "engine/core/game.h"
#include "game/bosses/framework/boss_death.h"

/**
 * The drill boss: no body of its own, only a controller under the floor that opens holes
 * beside the soldier, out of which its minions spring. The fight's hit points fall only
 * by the hits its minions take.
 */
class obj_spine_head_trap1 final : public eng::Instance {
public:
    static constexpr double full_hp = 3000;
    static constexpr double sight = 112;  // px to its left along the trigger line
    static constexpr double leap_hole_from = 64, shot_hole_from = 80;  // px from the soldier
    // A timer set from another's event has the lower number, so that it is not also
    // counted down in the frame it is set.
    enum Alarm : int {
        shot_hole = 0,  // 180 after the leaping minion's hole
        leap_hole = 1,  // 100 after the trigger, 40 after the last minion went
        gone = 2,       // 10 after the boss is beaten
    };
    static constexpr int first_after = 100, shot_after = 180, next_after = 40, gone_after = 10;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void fields(eng::FieldVisitor& v) override;

    int active = 0;
    int spam = 1;       // 0 while the next pair may be called
    int delete_ = 0;    // 1 once the boss is beaten
    int exit_gate = 0;  // the arena's exit gate: its object id in the room's map

private:
    /** Where a hole opens: on the controller's side of the soldier, inside the room. */
    double hole_x(double from) const;
};

/** A hole in the floor: 50 frames after it opens a minion springs out, then it closes. */
class drill_hole : public eng::Instance {
public:
    static constexpr int open_for = 50;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_animation_end() override;

protected:
    /** The minion it lets out at (px, py), one depth behind it. */
    virtual void release(double px, double py) = 0;

private:
    bool closing_ = false;
};

/** The leaping minion's hole: it throws the minion out toward the soldier. */
class boss_drill_jump final : public drill_hole {
protected:
    void release(double px, double py) override;
};

/** The shooting minion's hole. */
class boss_drill_jump_shot final : public drill_hole {
protected:
    void release(double px, double py) override;
};

/** Room props of the drill's arena: they keep still under the pause. */
class boss_drill_puttonrom final : public eng::Instance {
public:
    void on_create() override { set_sprite("spr_drill_puttonrom"); }
    void on_step() override;
};

/** A prop that goes when the boss is beaten. */
class boss_drill_efect final : public eng::Instance {
public:
    void on_create() override { set_sprite("spr_drill_efect"); }
    void on_step() override;
};

/** The drill's end: the wreck of the last minion thrown up, blinking, then lying broken. */
class boss_drill_death final : public boss_death {
public:
    static constexpr int length = 200;
    void on_create() override;

protected:
    const Sequence& sequence() const override;
    void end_actions() override;
};

/** The broken drill parts the wreck leaves. */
class boss_drill_death1 final : public eng::Instance {
public:
    void on_create() override;
};
