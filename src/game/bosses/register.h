#pragma once
#include "engine/core/registry.h"

namespace eng {
struct RoomData;
}

namespace game {

/** Every boss fight's kinds: the shared ones first, then each boss's own. */
void register_bosses(eng::Registry& r);
/** The rules of the boss arenas a room places: throws eng::RoomError naming what is wrong. */
void check_boss_arenas(const eng::RoomData& room, const eng::Registry& r);

}  // namespace game
