#pragma once
#include "game/enemies/enemi_flip_parent.h"
#include "game/enemies/obj_dog.h"

/**
 * The walking gun. It patrols slowly; when it sees the soldier ahead, or a shot makes
 * it turn on him, it hops and hides, fires a short volley of straight shots, watches
 * for one loop of its look and then fires again if he is still in its sight, else
 * walks on. A bomb hurts and throws it but neither flashes it nor starts an attack.
 */
class obj_canon : public obj_dog {
public:
    /** What it is doing; each state shows its own sprite. */
    enum class State {
        patrol,  // walking
        hop,     // the hop and hide before a volley
        firing,  // one shot per loop of its firing sheet
        watch,   // one loop of its look
    };
    static constexpr const char* run_sprite = "sprite_canon_run";
    static constexpr const char* hide_sprite = "sprite_canon_hide";
    static constexpr const char* fired_sprite = "sprite_canon_fired";
    static constexpr const char* look_sprite = "sprite_canon_look";
    static constexpr double walk_speed = 0.8;
    static constexpr double start_hp = 160;
    static constexpr double sight_range = 128;
    static constexpr double eye_height = 2;
    static constexpr double hop_force = 1000;
    // The count of loops at which the firing ends and the watch decides.
    static constexpr int volley_end = 3;
    static constexpr int watch_end = 5;
    // Where the muzzle appears, from its origin along its facing and up.
    static constexpr double muzzle_ahead = 10, muzzle_up = 5;
    static constexpr int muzzle_depth = -100;
    static constexpr game::BodyShape shape{.width = 14, .height = 12, .mass = 4.5};

    /** At creation: its body and its slow walk to the right. */
    void on_create() override;
    /** Each loop's end moves the attack on: hop to firing, firing to watch, the decision. */
    void on_animation_end() override;
    void fields(eng::FieldVisitor& v) override;
    const game::EnemyRules& rules() const override;

    double attack = 0;      // 1 while it hops, fires or watches: it stands
    double bullet_num = 0;  // loops of the current volley and watch
    // triger (the family's field): a shot has set off this attack

    State state() const { return state_; }
    /** Hops and hides: the start of every attack. */
    void hop();

protected:
    /** Walls, ledges, sight, velocity, facing, the shot of this loop, the turn on a hit. */
    void motion() override;
    /** No calm-down: the watch decides instead. */
    void alarm_rule(int /*n*/) override {}

private:
    void show(State s, double from_frame = 0);
    /** The soldier ahead on its sight line with nothing solid between; null for a dead one. */
    eng::Instance* in_sight() const;
    bool standing() const;

    State state_ = State::patrol;
    bool muzzle_made_ = false;  // this firing loop has made its muzzle
};

/** The knocked-out gun: it gets up walking the way it faced, at 1 px a step. */
class obj_canon_flip final : public game::KnockedOutForm {
public:
    static constexpr const char* sprite_name = "sprite_canon_flip";
    const game::EnemyRules& rules() const override;

protected:
    const char* form_sprite() const override { return sprite_name; }
    double pop_force() const override { return 1000; }
    game::BodyShape body_shape() const override;
    void carry_back(Enemy& live) override;
};
