#pragma once
#include "engine/core/registry.h"

namespace game {

/** Start-up, fades and music kinds. */
void register_startup(eng::Registry& r);

}  // namespace game
