#pragma once
#include "engine/core/registry.h"

namespace game {

/** The leaping walkers, their knocked-out forms and the squid ambushes; after the enemy family. */
void register_hoppers(eng::Registry& r);

}  // namespace game
