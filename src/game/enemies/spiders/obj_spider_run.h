#pragma once
#include "game/enemies/obj_dog.h"

/**
 * The walking spider. It patrols the ground like a walker; when it sees the player
 * ahead or is shot it crouches and leaps straight up. A ceiling over its head turns it
 * into the ceiling spider; with none it falls back and walks on, never to leap again.
 */
class obj_spider_run : public obj_dog {
public:
    enum Alarm : int {
        leap_lock = 0,  // ends the lock on leaping
    };
    /** Its box, standing on the origin. */
    static constexpr game::BodyShape shape{.width = 14, .height = 9, .mass = 7};
    static constexpr const char* walk_sprite = "spr_spider_run";
    /** Played once as it crouches; its frame leap_frame is held in the air. */
    static constexpr const char* leap_sprite = "spr_spider_jump";
    static constexpr int leap_frame = 2;
    static constexpr int lock_steps = 50;
    static constexpr double leap_force = 4000;

    /** At creation: its body, the walk to the right and the lock on leaping. */
    void on_create() override;
    /** When the crouch has played once: the leap. */
    void on_animation_end() override;
    void fields(eng::FieldVisitor& v) override;
    const game::EnemyRules& rules() const override;

    double jump = 0;  // 1 while it may not leap

    bool leaping() const;

protected:
    /** Walls and ledges while it stands, sight, the shot answer, the ceiling. */
    void motion() override;
    /** Alarm leap_lock. */
    void alarm_rule(int n) override;

private:
    void crouch();
    /** Hands over to a ceiling spider under a ceiling just over its head; true when it did. */
    bool take_to_ceiling();

    bool taking_off_ = false;  // the leap began at the last animation end
};
