#pragma once
#include "engine/core/registry.h"

namespace game {

/** The wall cannons, their slow shells, the knocked-down shells and the trap shell. */
void register_cannons(eng::Registry& r);

}  // namespace game
