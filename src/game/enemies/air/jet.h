#pragma once
#include "game/enemies/enemi_flip_parent.h"
#include "game/enemies/obj_dog.h"

class char_;

/**
 * The jet: a hovering gunship that patrols its cruise height between walls and turn
 * markers. With the soldier level ahead it stops and fires two straight shots; with him
 * diagonally below ahead, two shots down at 45 degrees. Then it cools down. Shot, it
 * turns to face him.
 */
class obj_jet final : public obj_dog {
public:
    enum Alarm : int {
        cooled = 0,  // another volley may start
    };
    static constexpr double cruise_speed = 0.7;
    static constexpr double turned_speed = 1;  // once it has turned on the soldier, or got up
    static constexpr double start_hp = 180;
    static constexpr int cool_steps = 60;
    static constexpr double straight_range = 128;
    static constexpr double diagonal_reach = 64;
    static constexpr int shots_per_volley = 2;
    static constexpr int muzzle_depth = -100;
    // The frame index a diagonal loop must pass before it fires.
    static constexpr double diagonal_fire_after = 1;
    static constexpr const char* run_sprite = "jet_run";
    static constexpr const char* straight_sprite = "jet_fired_a";  // one shot at each loop's end
    static constexpr const char* diagonal_sprite = "jet_fired_b";  // one shot in each loop
    /** Its body: a box around the hull, the centre this far below the origin. */
    static constexpr double hull_w = 22, hull_h = 12, hull_cy = 0;

    /** At creation: its body, its cruise height and its patrol to the right. */
    void on_create() override;
    /** A straight loop fires at its end; a diagonal loop's end re-arms the latch. */
    void on_animation_end() override;
    void fields(eng::FieldVisitor& v) override;
    const game::EnemyRules& rules() const override;

    double attack = 0;   // 1 while a volley runs: no patrol, standing still
    double attack2 = 0;  // 1 from a volley's start until it has cooled down
    double shot = 0;     // shots of the current volley
    double latch = 0;    // 1 once the current diagonal loop has fired
    double savey = 0;    // the cruise height

    bool straight_volley() const;
    bool diagonal_volley() const;

protected:
    /** Patrol, sight, the turn on being shot, the diagonal fire. */
    void motion() override;
    void alarm_rule(int n) override;
    void carry_into(game::Enemy& form) override;

private:
    void patrol();
    /** Starts a volley if a sight line finds p; from_start: the diagonal sheet from frame 0. */
    void look(const char_& p, bool from_start);
    void start_volley(const char* sheet, bool from_start);
    void fired();
    void end_volley();
};

/**
 * The knocked-out jet: it pops, falls and lies upside down. It gets up as a jet facing
 * the way it faced, flying at the turned speed, climbing back to its cruise height.
 */
class obj_jet_flip final : public game::KnockedOutForm {
public:
    void fields(eng::FieldVisitor& v) override;
    const game::EnemyRules& rules() const override;

    double savey = 0;  // the cruise height it carries back

protected:
    const char* form_sprite() const override { return "jet_flip"; }
    double pop_force() const override { return 1000; }
    game::BodyShape body_shape() const override { return {20, 8, 6, 0.8, 0.3, 1.5}; }
    void carry_back(game::Enemy& live) override;
};

/** The jet blowing apart: a bang and one play of its sheet. */
class obj_jet_explo final : public eng::Instance {
public:
    void on_create() override;
    void on_animation_end() override { destroy(); }
};
