#pragma once
#include "engine/core/registry.h"

namespace game {

/** The walking and the stationary mortar, their shells and knocked-out forms. */
void register_mortars(eng::Registry& r);

}  // namespace game
