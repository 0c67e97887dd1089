#pragma once
#include "engine/core/registry.h"

namespace game {

/** The enemy families, the base walker with its knocked-out form, and the hp markers. */
void register_enemies(eng::Registry& r);

}  // namespace game
