#pragma once
#include "game/enemies/shots/projectile.h"

/** The walking gun's and the jet's muzzle: it makes one straight shot. */
class obj_canon_bullet final : public game::Muzzle {
public:
    void on_create() override;

protected:
    void make_shot() override;
};

/**
 * The straight shot: level at 3 px a step until ground or the soldier stops it. It ends
 * on him in any state; whether it hurts is the soldier's own test, which needs its
 * velocity to carry its direction.
 */
class obj_canon_bullet1 final : public game::Projectile {
public:
    static constexpr double speed = 3;
    static constexpr int spark_depth = -100;

    void on_create() override;

protected:
    const game::ProjectileRules& rules() const override;
    void fly() override;
    void burst() override;
};

/** Where a shot ended: one play of its sheet. */
class obj_canon_bullet2 final : public eng::Instance {
public:
    void on_create() override;
    void on_animation_end() override { destroy(); }
};

/** A flying enemy's death: a burst of fire and smoke with its bang, played once. */
class obj_copter_explo final : public eng::Instance {
public:
    void on_create() override;
    void on_animation_end() override { destroy(); }
};

/** A mortar shell bursting: one play of its sheet. */
class obj_canon_fire_bullet_effect final : public eng::Instance {
public:
    void on_create() override;
    void on_animation_end() override { destroy(); }
};

/** A stationary mortar's shell bursting: one play of its sheet. */
class obj_bong_bullet_effcet final : public eng::Instance {
public:
    void on_create() override;
    void on_animation_end() override { destroy(); }
};
