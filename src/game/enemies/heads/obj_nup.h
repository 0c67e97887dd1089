#pragma once
#include "game/enemies/enemi_flip_parent.h"
#include "game/enemies/heads/head_walker.h"

/** The nup: a slow simple walker that a landing knocks onto its back. */
class obj_nup final : public game::HeadWalker {
public:
    const game::EnemyRules& rules() const override;

protected:
    Start start() const override;
};

/** The knocked-out nup; it gets up as a nup walking left. */
class obj_nup_flip final : public game::KnockedOutForm {
public:
    const game::EnemyRules& rules() const override;

protected:
    const char* form_sprite() const override { return "spr_nup_flip"; }
};
