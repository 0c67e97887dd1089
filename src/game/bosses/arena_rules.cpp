/*
 * Checks a room's placed instances against the one rule held here and returns its message, or an
 * empty string when the rule is met. It reads only the room data and the kind registry, so it
 * needs no live instance.
 */
#include "game/bosses/arena_rules.h"

#include <typeindex>

#include "engine/core/registry.h"
#include "engine/room/room.h"
#include "game/bosses/final/final_boss.h"
#include "game/level/platforms/trap_move.h"

namespace game::boss {

namespace {

// Derived kinds match too, through is_a. An unregistered T gives null, the same answer as none
// placed.
template <class T>
const eng::PlacedInstance* first_placed(const eng::RoomData& room, const eng::Registry& kinds) {
    const eng::KindInfo* kind = kinds.find(typeid(T));
    if (!kind) return nullptr;
    for (const eng::PlacedInstance& p : room.instances)
        if (const eng::KindInfo* k = kinds.find(p.kind); k && k->is_a(*kind)) return &p;
    return nullptr;
}

}  // namespace

std::string arena_problems(const eng::RoomData& room, const eng::Registry& kinds) {
    // The last boss parks the room's moving platform when the fight starts.
    if (const auto* c = first_placed<final_boss_cotroll>(room, kinds);
        c && !first_placed<trap_move_x_boss>(room, kinds))
        return "object " + std::to_string(c->tiled_id) +
               ": final_boss_cotroll needs a trap_move_x_boss in its room";
    return {};
}

}  // namespace game::boss
