#pragma once
#include "engine/core/registry.h"

namespace game {

/** The building fight's kinds. */
void register_building(eng::Registry& r);

}  // namespace game
