#pragma once
#include "engine/core/registry.h"

namespace game {

/** The wheel fight's kinds. */
void register_wheel(eng::Registry& r);

}  // namespace game
