#pragma once
#include "engine/core/game.h"
#include "game/level/lasers/trap_laser.h"

/**
 * One per room, made by the room's first gate emitter. Switches the two gate groups
 * in a fixed cycle: A on, both dark, B on, both dark, and again.
 */
class trap_laser_controll final : public eng::Instance {
public:
    enum class Phase { a_on, dark_after_a, b_on, dark_after_b };
    // One alarm for every turn: a later alarm set from an earlier one's event would
    // lose a step to the same alarm pass.
    static constexpr int alarm_turn = 0;
    static constexpr int on_steps = 80;
    static constexpr int dark_steps = 30;

    /** At creation: every gate piece of A on, of B off; A's time begins. */
    void on_create() override;
    /** Called when the phase's time is up: the next phase's switch. */
    void on_alarm(int n) override;
    /** Each step: the pause freeze, which stops the cycle with the world. */
    void on_step() override;

    Phase phase = Phase::a_on;

private:
    void enter(Phase next);
    void switch_group(trap_laser::Group group, int on);
};
