#pragma once
#include "engine/core/registry.h"

namespace game {

/** The ufo in its four forms and its two spawners. */
void register_ufo(eng::Registry& r);

}  // namespace game
