#include "game/bosses/framework/exit_gate.h"

#include "engine/core/game.h"
#include "game/level/gate/trap_door.h"

namespace game::boss {

namespace {

/** Where the map placed object gate_id, if it placed one. */
const eng::PlacedInstance* placed_with_id(const eng::Game& g, int gate_id) {
    for (const eng::PlacedInstance& p : g.room().instances)
        if (p.tiled_id == gate_id) return &p;
    return nullptr;
}

}  // namespace

bool open_exit_gate(eng::Game& g, int gate_id) {
    if (gate_id == 0) return false;
    const eng::PlacedInstance* placed = placed_with_id(g, gate_id);
    const eng::KindInfo* gates = g.registry().find(typeid(trap_door));
    if (!placed || !gates) return false;
    // A gate never moves, so the gate standing where the map put that object is the one.
    for (eng::Instance* i : g.ordered()) {
        if (!i->alive() || !i->is_a(*gates)) continue;
        if (i->xstart != placed->x || i->ystart != placed->y) continue;
        static_cast<trap_door*>(i)->active = 1;
        return true;
    }
    return false;
}

}  // namespace game::boss
