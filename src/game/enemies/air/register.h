#pragma once
#include "engine/core/registry.h"

namespace game {

/** The jet, the copters, their shots and bombs. */
void register_air(eng::Registry& r);

}  // namespace game
