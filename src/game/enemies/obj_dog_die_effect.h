#pragma once
#include "engine/core/instance.h"

/**
 * The burst a dying enemy leaves: a bang and one play of its sheet. Creators may
 * give it another picture or their transparency.
 */
class obj_dog_die_effect final : public eng::Instance {
public:
    /** At creation: its sheet from the start and the bang. */
    void on_create() override;
    /** When the sheet has played once. */
    void on_animation_end() override { destroy(); }
};
