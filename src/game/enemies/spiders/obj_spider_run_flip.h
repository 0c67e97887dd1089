#pragma once
#include "game/enemies/obj_dog.h"

/**
 * The ceiling spider: hangs from the underside of the ceiling, runs along it toward
 * the player, turns at walls and where the ceiling ends, and drops on him as a walking
 * spider once it is over him. It cannot be stomped, and hazards and water leave it be.
 */
class obj_spider_run_flip : public obj_dog {
public:
    enum Alarm : int {
        arm_drop = 0,  // from then on it may drop
    };
    /** Its box, hanging under the origin; it moves only as it runs. */
    static constexpr game::BodyShape shape{.width = 14, .height = 8, .mass = 7, .hangs = true};
    static constexpr int arm_steps = 10;
    static constexpr double run_speed = 1.5;

    /** At creation: snaps up against a ceiling just above it, its body, the drop timer. */
    void on_create() override;
    void fields(eng::FieldVisitor& v) override;
    const game::EnemyRules& rules() const override;

    double armed = 0;  // 1 once it may drop (dumped as active)

protected:
    /** Walls, ceiling ends, the run, and the drop onto the player. */
    void motion() override;
    /** Alarm arm_drop. */
    void alarm_rule(int n) override;

private:
    /** Over the player in the way it runs: the walking spider that falls on him. */
    bool drop();
};
