#pragma once
#include "engine/core/registry.h"

namespace game {

/** The tutorial's soldier and the ghost demonstration's kinds. */
void register_tutorial(eng::Registry& r);

}  // namespace game
