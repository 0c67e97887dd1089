#pragma once
#include "engine/core/registry.h"

namespace game {

/** The talking characters, the drinks machine and the daily gift. */
void register_talk(eng::Registry& r);

}  // namespace game
