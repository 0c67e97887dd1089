/*
 * Checks raw room data for the last boss's controller without its platform. It resolves the placed
 * names through the registry, so no object has to exist yet.
 */
#include "game/bosses/final/final_arena.h"

#include <string>
#include <typeindex>

#include "engine/core/registry.h"
#include "engine/room/room.h"
#include "game/bosses/final/final_boss.h"
#include "game/level/platforms/trap_move.h"

namespace game {

namespace {

template <class T>
const eng::PlacedInstance* first_placed(const eng::RoomData& room, const eng::Registry& r) {
    // With T unregistered the answer is "not placed", so the kinds must be registered before a
    // room is checked.
    const eng::KindInfo* kind = r.find(typeid(T));
    if (!kind) return nullptr;
    // Names the registry lacks are skipped, and derived kinds match too.
    for (const eng::PlacedInstance& p : room.instances)
        if (const eng::KindInfo* k = r.find(p.kind); k && k->is_a(*kind)) return &p;
    return nullptr;
}

}  // namespace

void check_final_arena(const eng::RoomData& room, const eng::Registry& r) {
    const eng::PlacedInstance* c = first_placed<final_boss_cotroll>(room, r);
    if (c && !first_placed<trap_move_x_boss>(room, r))
        throw eng::RoomError(room.path + ": object " + std::to_string(c->tiled_id) +
                             ": final_boss_cotroll needs a trap_move_x_boss in its room");
}

}  // namespace game
