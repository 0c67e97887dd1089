#pragma once
#include "engine/core/registry.h"

namespace game {

/** The player's kinds: the soldier, his HUD and the pause menu. */
void register_player(eng::Registry& r);

}  // namespace game
