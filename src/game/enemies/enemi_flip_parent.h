#pragma once
#include "game/enemies/enemy.h"

/**
 * The family of every knocked-out enemy. It has no behaviour of its own; the shots
 * find its members by it and the player never tests it, so they are harmless to touch.
 */
class enemi_flip_parent : public game::Enemy {};

namespace game {

/**
 * The pattern of every knocked-out form: it pops up, falls, lies where it lands and
 * gets up as its live kind after 150 steps, carrying its hp back. Meanwhile it takes
 * bombs and shots and dies by hp (below 0), on hazards and in water.
 */
class KnockedOutForm : public enemi_flip_parent {
public:
    /** At creation: the picture, a body, the pop and the recovery timer. */
    void on_create() override;

protected:
    /** Alarm 0: gets up as the live kind. */
    void alarm_rule(int n) override;
    /** Called on the live enemy it gets up as, after it has the hp; for the carried extras. */
    virtual void carry_back(Enemy& /*live*/) {}
    virtual const char* form_sprite() const = 0;
    virtual double pop_force() const { return 2000; }
    virtual BodyShape body_shape() const { return BodyShape{14, 8, 6, 0.8, 0.3, 1.5}; }
};

}  // namespace game

/** The knocked-out base walker; it gets up as a calm dog walking right. */
class obj_dog_flip final : public game::KnockedOutForm {
public:
    const game::EnemyRules& rules() const override;

protected:
    const char* form_sprite() const override { return "sprite_dog_flip"; }
};
