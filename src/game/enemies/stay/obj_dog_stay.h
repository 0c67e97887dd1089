#pragma once
#include "game/enemies/obj_dog.h"

/**
 * A guard dog that never walks: it stands where it was put and looks left and right
 * in turn. Stomped, it gets up as an ordinary walking dog.
 */
class obj_dog_stay final : public obj_dog {
public:
    /** Its timers: each turns it and starts the other. */
    enum Alarm : int {
        look_right = 1,  // turns right for a short look ...
        look_left = 2,   // ... and back left for a long one
    };
    static constexpr int first_look_left = 100;
    static constexpr int look_right_steps = 30;
    static constexpr int look_left_steps = 150;

    /** At creation: its body, looking left, the turn timer. */
    void on_create() override;
    const game::EnemyRules& rules() const override;

protected:
    /** It has no motion of its own; the world's gravity and knock-ups still move it. */
    void motion() override {}
    /** The look_right and look_left alarms. */
    void alarm_rule(int n) override;
};
