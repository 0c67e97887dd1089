#pragma once
// The real game in small rooms drawn as text, for the platforms and the spring pad.
#include <map>
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "game/player/char_.h"
#include "support/test_game.h"

namespace platform_test {

/**
 * Rows of text, one character a 16 x 16 tile: '#' ground, 'P' the soldier standing on
 * the cell's bottom, 'S' a trap_stop_block; the characters in kinds place those kinds
 * at the cell's top-left corner.
 */
class World {
public:
    World(const std::vector<std::string>& rows, const std::map<char, std::string>& kinds);
    eng::Game& game() { return tg_.game(); }
    void step(int n = 1) { tg_.step(n); }
    /** Steps until the soldier has control after his arrival. */
    void arrive();
    char_& player();
    /** The first placed instance of exactly this kind. */
    eng::Instance& one(const std::string& kind);
    /** Puts the soldier's feet at (x, y), still, as if he had come to stand there. */
    void put_player(double x, double y);
    /** Holds a key down from the next frame on. */
    void hold(int code);
    void release(int code);
    /** Puts him, falling, into a water tile made around (x, y). */
    void drop_in_water(double x, double y);
    int sounds(const std::string& name);

private:
    test::TestGame tg_;
};

}  // namespace platform_test
