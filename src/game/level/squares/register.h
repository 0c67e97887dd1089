#pragma once
#include "engine/core/registry.h"

namespace game {

/** The hazards that move in place: rotating squares, gears, crosses and fire. */
void register_squares(eng::Registry& r);

}  // namespace game
