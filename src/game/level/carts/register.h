#pragma once
#include "engine/core/registry.h"

namespace game {

/** The walking spiked carts and their lids; after the ground and hazard kinds. */
void register_carts(eng::Registry& r);

}  // namespace game
