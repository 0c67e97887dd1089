/*
 * Finds the first soldier, or null if none exists, optionally including frozen ones.
 */
#include "game/player/char_.h"

namespace game {

char_* find_player(eng::Game& g, Frozen frozen) {
    const eng::KindInfo* kind = g.registry().find<char_>();
    if (!kind) return nullptr;
    return static_cast<char_*>(g.first(*kind, frozen == Frozen::include));
}

}  // namespace game
