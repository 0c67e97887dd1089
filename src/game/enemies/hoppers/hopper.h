#pragma once
#include "game/enemies/enemi_flip_parent.h"
#include "game/enemies/obj_dog.h"

/**
 * The leaping walkers: they patrol like the base walker and, once armed by the player
 * stepping into the box ahead of them or by a shot, leap over a gap toward him, at a
 * wall ahead, or at him when he is close ahead. After a leap they rest 100 steps and
 * disarm. The kinds differ in hit points, art, sound and how water takes them.
 */
class obj_hopper : public obj_dog {
public:
    struct Params {
        double hp = 160;
        const char* walk_sprite = "";
        const char* jump_sprite = "";
        const char* jump_sound = "";
        const char* knocked_out = "";  // the kind it is stomped into
        bool drowns_only_falling = false;
    };
    /** What it shows: on its feet, or in a leap (also after a bomb's knock-up). */
    enum class Pose { walking, leaping };
    enum Alarm : int {
        rested = 0,     // the leap's rest is over; it disarms
        shot_lock = 1,  // a second shot may turn it again
    };
    static constexpr int rest_steps = 100;
    static constexpr int shot_lock_steps = 30;

    /** At creation: its body and its walk to the right, unarmed. */
    void on_create() override;
    /** No look-around to end. */
    void on_animation_end() override {}
    void fields(eng::FieldVisitor& v) override;
    const game::EnemyRules& rules() const override;
    /** Replaces itself with its knocked-out form once flip is 1. */
    void stomp_answer() override;

    /** Leaps: the push up and ahead (dir), the rest timer and, unless told not to, the sound. */
    void leap(double dir, bool sound = true);
    void show(Pose p);
    Pose pose() const { return pose_; }
    const Params& params() const { return kind().variant<Params>(); }

    double jump = 0;     // 1 from a leap until its rest ends
    double triger2 = 0;  // 1 for 30 steps after a shot turned it
    // triger (the family's field): 1 while the leap rules are armed

protected:
    /** Head contact, walls, ledges, velocity, facing, the shot answer, arming, leaps, landing. */
    void motion() override;
    void alarm_rule(int n) override;

private:
    bool stands() const;
    bool leap_wanted(const eng::Instance& p, double facing) const;
    Pose pose_ = Pose::walking;
    double fall_before_ = 0;  // its vertical velocity at its last step
};

/** The knocked-out hopper: it gets up facing the player, armed to leap at once. */
class obj_hopper_flip final : public game::KnockedOutForm {
public:
    struct Params {
        const char* sprite = "";
        const char* live_kind = "";  // the kind it gets up as
    };
    const game::EnemyRules& rules() const override;

protected:
    void alarm_rule(int n) override;
    const char* form_sprite() const override { return kind().variant<Params>().sprite; }
    game::BodyShape body_shape() const override { return {12, 8, 8, 0.8, 0.3, 1.5}; }
};
