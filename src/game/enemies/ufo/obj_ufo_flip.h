#pragma once
#include "game/enemies/enemi_flip_parent.h"

/**
 * The knocked-out ufo: it pops up, drops and lies where it lands, its beam off. It
 * gets up as the climbing ufo, which flies back to the cruise height the way it last flew.
 */
class obj_ufo_flip final : public game::KnockedOutForm {
public:
    const game::EnemyRules& rules() const override;
    void fields(eng::FieldVisitor& v) override;

    double speed = -1;  // the signed speed it will fly on with
    double yset = 0;    // the cruise height it climbs back to

protected:
    const char* form_sprite() const override { return "spr_ufo_flip"; }
    game::BodyShape body_shape() const override;
    void carry_back(Enemy& live) override;
};
