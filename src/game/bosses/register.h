#pragma once
#include "engine/core/registry.h"

namespace game {

/** Every boss fight's kinds: the shared ones first, then each boss's own. */
void register_bosses(eng::Registry& r);

}  // namespace game
