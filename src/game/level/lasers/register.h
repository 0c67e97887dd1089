#pragma once
#include "engine/core/registry.h"

namespace game {

/** Laser gates, their controller, laser walls and their movers; after the ground kinds. */
void register_lasers(eng::Registry& r);

}  // namespace game
