#pragma once
#include "engine/core/registry.h"
#include "game/enemies/enemi_flip_parent.h"

/**
 * A knocked-out mortar: it pops up, lies where it lands and after 150 steps gets up
 * as its live kind, fresh but for its hp. The two mortars' forms differ only in
 * their numbers, picture and rules.
 */
class mortar_flip final : public game::KnockedOutForm {
public:
    struct Params {
        const char* sprite = "";
        double pop = 2000;
        double start_hp = 0;  // until the stomp gives it the mortar's
        game::BodyShape shape;
        game::EnemyRules rules;
    };

    void on_create() override;
    const game::EnemyRules& rules() const override { return params().rules; }
    const Params& params() const { return kind().variant<Params>(); }

protected:
    const char* form_sprite() const override { return params().sprite; }
    double pop_force() const override { return params().pop; }
    game::BodyShape body_shape() const override { return params().shape; }
};
