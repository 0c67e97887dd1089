#pragma once
#include "game/enemies/ufo/ufo_form.h"

/** The ufo climbing back after a knock-out: straight up to its cruise height, then it cruises. */
class obj_ufo_up final : public game::UfoForm {
public:
    const game::EnemyRules& rules() const override;

protected:
    /** Rises 1 px a step; at yset the cruising ufo takes over. */
    void motion() override;
};

/** The ufo leaving at a turn marker: straight up and gone above the view. Shots cannot kill it. */
class obj_ufo_up_gone final : public game::UfoForm {
public:
    const game::EnemyRules& rules() const override;

protected:
    /** Rises 1 px a step; above the view's top it is gone, leaving nothing. */
    void motion() override;
};
