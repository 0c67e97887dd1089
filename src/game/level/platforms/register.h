#pragma once
#include "engine/core/registry.h"

namespace game {

/** Moving, waiting and floating platforms and the spring pad; after the ground family. */
void register_platforms(eng::Registry& r);

}  // namespace game
