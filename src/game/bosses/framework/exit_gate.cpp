#include "game/bosses/framework/exit_gate.h"

#include "engine/core/game.h"
#include "game/field_read.h"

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
    if (!placed) return false;
    // A gate never moves, so the instance standing where the map put it is that gate.
    for (eng::Instance* i : g.ordered()) {
        if (!i->alive() || i->kind_name() != placed->kind) continue;
        if (i->xstart != placed->x || i->ystart != placed->y) continue;
        return set_number_field(*i, "active", 1);
    }
    return false;
}

}  // namespace game::boss
