#pragma once
#include "game/bosses/framework/boss_death.h"

/**
 * The building's end: for 300 frames the parts still standing flash with it and it
 * burns; then the roof cannons and the ground cannon's wreck go, the wall gun hangs
 * broken, the wreck shows and the exit capsule stands in it.
 */
class boss_building_explotion1 final : public boss_death {
public:
    static constexpr double capsule_dx = 19;

    /** At creation: the whole building's picture, then the shared sequence. */
    void on_create() override;
    /** Called in the room draw pass: white while the boss flashes. */
    void on_draw() override;

protected:
    const Sequence& sequence() const override;
    void end_actions() override;
};
