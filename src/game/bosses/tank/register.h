#pragma once
#include "engine/core/registry.h"

namespace game {

/** The tank fight's kinds. */
void register_tank(eng::Registry& r);

}  // namespace game
