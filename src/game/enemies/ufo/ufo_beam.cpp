#include "game/enemies/ufo/ufo_beam.h"

#include <cmath>

#include "engine/core/game.h"
#include "game/level/block.h"
#include "game/level/platforms/trap_swing_loxo.h"

namespace game {

namespace {

// Ground within this many px under the origin leaves no room for a beam.
constexpr double touch = 2;

}  // namespace

double ufo_beam_length(const eng::Instance& ufo) {
    const double x = ufo.x, y = ufo.y;
    const auto tiles_to = [y](const eng::Instance& piece) {
        return std::abs(piece.y - y) / ufo_beam_piece;
    };
    // The query answers with the earliest made piece on the line, not the nearest; each
    // search below stops short of the last piece found until none is nearer.
    const block* found = ufo.collision_line<block>(x, y, x, y + ufo_beam_reach, false, true);
    if (!found) return ufo_beam_reach / ufo_beam_piece;
    double leng = tiles_to(*found);
    while (found->y - touch > y) {
        const block* nearer = ufo.collision_line<block>(x, y, x, found->y - touch, false, true);
        if (!nearer) return leng;
        leng = tiles_to(*nearer);
        // A pad's box, and a piece whose box rises above its y, would be found again by
        // every shorter search: the beam ends there.
        if (nearer->is<trap_swing_loxo>() || nearer->y >= found->y) return leng;
        found = nearer;
    }
    return 0;
}

}  // namespace game
