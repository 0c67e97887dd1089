#pragma once
#include "engine/core/registry.h"

namespace game {

/** Water, its splash and reflection, the coins and the scenery; after the ground kinds. */
void register_water(eng::Registry& r);

}  // namespace game
