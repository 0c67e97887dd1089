#pragma once
#include "game/enemies/shots/projectile.h"

/** The jet's belly gun flashing: it makes one diagonal shot. */
class obj_jet_bullet1 final : public game::Muzzle {
public:
    void on_create() override;

protected:
    void make_shot() override;
};

/**
 * The diagonal shot: 2 px forward and 2 px down a step until ground or the soldier ends
 * it. It ends on him in any state, costing a heart only to one who can be hurt.
 */
class obj_jet_bullet2 final : public game::Projectile {
public:
    static constexpr double speed = 2;  // each way, px per step
    static constexpr int spark_depth = -100;

    void on_create() override;

protected:
    const game::ProjectileRules& rules() const override;
    void fly() override;
    void burst() override;
};
