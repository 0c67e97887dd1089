#pragma once
#include "game/level/trap_spine.h"

/**
 * A part of a boss: a hazard that hurts on touch whatever its state, and whose
 * active (1 = damageable) lets the player's shots take the fight's hit points. Every
 * shot on it, damageable or not, flashes the whole boss.
 */
class boss_part : public trap_spine {
public:
    /** At creation: a boss part, not yet damageable. Members call it from their own. */
    void on_create() override;
    /** Each step: the pause freeze; members with a step of their own make it themselves. */
    void on_step() override;

protected:
    /** Draws the current frame, in solid white while the boss flash is on. */
    void draw_part();
};
