#pragma once
#include "engine/core/instance.h"
#include "game/enemies/enemy.h"

/** What a dying spider leaves: a splat of legs that plays once and goes. */
class obj_spride_explo final : public eng::Instance {
public:
    /** At creation: its sheet from the start. */
    void on_create() override;
    /** When the sheet has played once. */
    void on_animation_end() override { destroy(); }
};

namespace game {

/** A dead spider's five-coin and its splat, effect_depth from the spider's depth. */
Remains spider_remains(int effect_depth);

}  // namespace game
