#include "game/player/char_.h"

namespace game {

char_* find_player(eng::Game& g, Frozen frozen) {
    const eng::KindInfo* kind = g.registry().find(typeid(char_));
    if (!kind) return nullptr;
    if (frozen == Frozen::skip) return static_cast<char_*>(g.first(*kind));
    for (eng::Instance* i : g.ordered())
        if (i->alive() && i->is_a(*kind)) return static_cast<char_*>(i);
    return nullptr;
}

}  // namespace game
