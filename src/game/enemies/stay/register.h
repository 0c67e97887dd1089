#pragma once
#include "engine/core/registry.h"

namespace game {

/** The standing dog, and the tutorial dog with its knocked-out form. */
void register_stay(eng::Registry& r);

}  // namespace game
