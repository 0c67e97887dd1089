#pragma once
#include "engine/core/registry.h"

namespace game {

/** The boss-arena gate; after the ground kinds. */
void register_gate(eng::Registry& r);

}  // namespace game
