#pragma once
#include "engine/core/registry.h"

namespace game {

/** Ground, markers and the hazard family; before every kind that derives from them. */
void register_level(eng::Registry& r);

}  // namespace game
