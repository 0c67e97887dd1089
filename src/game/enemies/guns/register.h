#pragma once
#include "engine/core/registry.h"

namespace game {

/** The walking gun and its knocked-out form. */
void register_guns(eng::Registry& r);

}  // namespace game
