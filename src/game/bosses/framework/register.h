#pragma once
#include "engine/core/registry.h"

namespace game {

/** The kinds every boss fight shares. */
void register_boss_framework(eng::Registry& r);

}  // namespace game
