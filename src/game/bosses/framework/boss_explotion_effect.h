#pragma once
#include "engine/core/instance.h"

/** One puff of a dying boss, with its bang; plays once and goes. */
class boss_explotion_effect final : public eng::Instance {
public:
    /** At creation: the puff picture and its sound. */
    void on_create() override;
    /** Each step: the pause freeze. */
    void on_step() override;
    /** When the puff has played through: removes itself. */
    void on_animation_end() override;
};
