/*
 * Answers two questions for the mortars, whom to aim at and whether he is in a box; the target
 * rule is boss::target()'s.
 */
#include "game/enemies/mortars/mortar_common.h"

#include <algorithm>

#include "engine/core/game.h"
#include "game/bosses/framework/boss_fight.h"
#include "game/player/char_.h"

namespace game {

char_* mortar_target(eng::Game& g) {
    return boss::target(g);
}

bool soldier_in_box(const eng::Instance& asker, const char_& soldier, double x1, double y1,
                    double x2, double y2) {
    eng::Game& g = asker.game();
    const auto hits =
        g.collision().rectangle_all(x1, y1, x2, y2, g.registry().of<char_>(), false, &asker);
    // Another char_ in the box does not count, only this very soldier.
    return std::find(hits.begin(), hits.end(), &soldier) != hits.end();
}

}  // namespace game
