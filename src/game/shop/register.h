#pragma once
#include "engine/core/registry.h"

namespace game {

/** The shop and upgrade rooms' kinds. */
void register_shop(eng::Registry& r);

}  // namespace game
