#pragma once
#include "engine/core/registry.h"

namespace game {

/** The drill boss: its controller, holes, minions, props and end. */
void register_drill(eng::Registry& r);

}  // namespace game
