#pragma once
#include "game/enemies/enemi_flip_parent.h"
#include "game/enemies/obj_dog.h"
#include "game/enemies/shots/projectile.h"

/**
 * The copter: a bomber patrolling its cruise height between walls and turn markers. It
 * looks below itself for the soldier now and then; finding him it speeds up toward a
 * spot ahead of the way he walks (over him when he stands), never one over water,
 * hovers there, drops a bomb and rests. Its rotor drones while it is in view. The
 * higher copter searches deeper, leads further and rests less.
 */
class obj_copter : public obj_dog {
public:
    struct Params {
        double hp = 150;
        double search_depth = 64;  // the search box reaches this far below it
        double lead = 48;          // how far ahead of a walking soldier it aims
        int aim_period = 20;
        int rest_steps = 100;
        const char* knocked_out = "";  // the kind it is stomped into
    };
    enum Alarm : int {
        rested = 0,  // it may drop again
        aim = 1,     // it looks for the soldier
    };
    static constexpr double patrol_speed = 1;
    static constexpr double pursuit_speed = 2;
    static constexpr double no_target = -99;
    static constexpr double search_half_width = 128;
    static constexpr double drop_within = 4;
    // The band under it where a spot with water is refused.
    static constexpr double water_from = 48, water_to = 96;
    static constexpr double bomb_below = 20;
    static constexpr const char* run_sprite = "copter_run";
    static constexpr const char* drop_sprite = "copter_bomb";
    static constexpr const char* rotor_sound = "s_copter_fly";
    static constexpr double hull_w = 20, hull_h = 10, hull_cy = 0;

    ~obj_copter() override;
    /** At creation: its body, its cruise height, its patrol to the right, the first aim. */
    void on_create() override;
    /** The stages, then the rotor: on in view, off out of it or frozen. */
    void on_step() override;
    void on_destroy() override;
    /** The drop's end lets the bomb go. */
    void on_animation_end() override;
    void fields(eng::FieldVisitor& v) override;
    const game::EnemyRules& rules() const override;
    void stomp_answer() override;
    const Params& params() const { return kind().variant<Params>(); }

    double attack = 0;        // 1 from a drop's start until its rest ends
    double xset = no_target;  // the spot it makes for
    double yset = 0;          // the cruise height

    bool dropping() const;
    bool rotor_on() const { return rotor_ > 0; }

protected:
    /** Climb, height and turns, velocity, pursuit, the drop. */
    void motion() override;
    void alarm_rule(int n) override;

private:
    void take_aim();
    void rotor(bool on);
    int rotor_ = 0;  // the sound's id while it drones
};

/**
 * The knocked-out copter: a pop, then it lies on its back; it gets up as its live kind,
 * which climbs back to the cruise height it carries. The higher copter's form halves the
 * hit points it carries shortly after it lands, and spikes leave it be.
 */
class obj_copter_flip final : public game::KnockedOutForm {
public:
    struct Params {
        const char* live_kind = "";  // the kind it gets up as
        bool spikes_kill = true;
        bool halves_hp = false;
    };
    enum Alarm : int {
        halve = 1,  // its hit points halve
    };
    static constexpr int halve_after = 2;

    void on_create() override;
    void fields(eng::FieldVisitor& v) override;
    const game::EnemyRules& rules() const override;
    const Params& params() const { return kind().variant<Params>(); }

    double yset = 0;  // the cruise height it carries back

protected:
    void alarm_rule(int n) override;
    const char* form_sprite() const override { return "copter_flip"; }
    double pop_force() const override { return 1000; }
    game::BodyShape body_shape() const override { return {18, 8, 6, 0.8, 0.3, 1.5}; }
};

/**
 * The copter's bomb: it falls, and once it has spent 26 steps on the ground, not
 * necessarily at once, it blows up. Water takes it without a blast. Soon after it is
 * let go it comes in front of the copter.
 */
class obj_copter_boom final : public game::Projectile {
public:
    enum Alarm : int {
        to_front = 0,
    };
    static constexpr int front_after = 10;
    static constexpr int front_depth = -98;
    static constexpr int ground_steps = 25;  // it blows up on the step after these
    static constexpr int blast_depth = 101;

    void on_create() override;
    void on_alarm(int n) override;
    void fields(eng::FieldVisitor& v) override;

    double time = 0;  // steps spent on the ground

protected:
    const game::ProjectileRules& rules() const override;
    bool after() override;
};
