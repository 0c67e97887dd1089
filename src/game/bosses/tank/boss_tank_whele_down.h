#pragma once
#include "game/bosses/framework/boss_part.h"

/** The tank's rear wheels: they turn while the hull moves and copy its active. */
class boss_tank_whele_down final : public boss_part {
public:
    static constexpr double roll_speed = 0.8;
    /** At creation: standing still, not damageable. */
    void on_create() override;
    /** Each step: the freeze, turning with the hull, the hull's active. */
    void on_step() override;
    /** Called in the room draw pass: in solid white while the boss flashes. */
    void on_draw() override { draw_part(); }
    void fields(eng::FieldVisitor& v) override;

    eng::Handle hull;
};
