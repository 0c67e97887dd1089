#pragma once
#include "game/enemies/enemi_flip_parent.h"

/**
 * The knocked-out spider: a light pop, then it lies on its back. It gets up as a
 * walking spider going the way it faced, free to leap at once. Spikes do not hurt it;
 * water drowns it.
 */
class obj_spider_flip1 final : public game::KnockedOutForm {
public:
    const game::EnemyRules& rules() const override;

protected:
    const char* form_sprite() const override { return "spr_spider_flip"; }
    double pop_force() const override { return 1000; }
    game::BodyShape body_shape() const override;
    void carry_back(Enemy& live) override;
};
