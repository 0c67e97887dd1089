#pragma once
#include "engine/core/instance.h"

/** The splash where something fell into water; plays once and goes. */
class watter_blast_effect final : public eng::Instance {
public:
    /** At creation: the splash picture and its sound. */
    void on_create() override;
    /** When the splash has played through: removes itself. */
    void on_animation_end() override;
};
