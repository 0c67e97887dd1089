#pragma once
#include "engine/core/registry.h"

namespace game {

/** The kamikaze bomb and the enemy explosion. */
void register_kamikaze(eng::Registry& r);

}  // namespace game
