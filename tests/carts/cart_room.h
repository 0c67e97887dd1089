#pragma once
// The real game in small rooms drawn as text, for the walking carts.
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "game/level/carts/trap_spine_go.h"
#include "support/test_game.h"

namespace cart_test {

/**
 * Rows of text, one character per 16 x 16 tile: '#' ground, '=' the rail-bridge
 * tile, 'P' the soldier on the cell's bottom, 'R' and 'L' a cart going right or left
 * whose box covers its cell, the cell to its right and the two above them, its
 * wheels on the cell's bottom. Anything else is air.
 */
class World {
public:
    explicit World(const std::vector<std::string>& rows);
    eng::Game& game() { return tg_.game(); }
    void step(int n = 1) { tg_.step(n); }
    /** The carts in placement order. */
    std::vector<trap_spine_go*> carts();
    trap_spine_go* cart() { return carts().at(0); }

private:
    test::TestGame tg_;
};

}  // namespace cart_test
