#pragma once
#include "engine/core/instance.h"

/** The burst of a boss bullet on ground or on the soldier: plays once and goes. */
class boss_bullet3 final : public eng::Instance {
public:
    /** At creation: the burst from its first frame. */
    void on_create() override;
    /** Each step: the pause freeze. */
    void on_step() override;
    /** When the burst has played through: removes itself. */
    void on_animation_end() override { destroy(); }
};
