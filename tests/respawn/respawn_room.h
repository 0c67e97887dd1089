#pragma once
// A real game with the soldier in a small room of placed blocks, plus platform stand-ins
// that only the test moves.
#include <string>

#include "engine/core/game.h"
#include "game/player/char_.h"
#include "support/test_game.h"

namespace respawn_test {

/**
 * A room 480 x 320: a floor of blocks with its top at y = 160 from x = 0 to 240 (the
 * block at x = 64 is of kind under_feet), the soldier at (start_x, start_y), nothing below
 * the rest of the room.
 */
std::string floor_room(const std::string& under_feet = "block", double start_x = 72,
                       double start_y = 160);

/** A started game in a room; the soldier found by kind. */
class World {
public:
    explicit World(const std::string& room_json);
    eng::Game& game() { return tg_.game(); }
    char_& player();
    void step(int n = 1) { tg_.step(n); }
    /** Steps until the arrival has handed control over. */
    void arrive();
    /** Steps until the soldier's body is at rest. */
    void settle();
    /** Puts him at (x, y) with a fall's speed and a water column at that point. */
    void drop_in_water(double x, double y);
    int count(const std::string& kind);
    eng::Instance* first(const std::string& kind);

private:
    test::TestGame tg_;
};

/** Moves a block, body and box, as a platform's own step would. */
void move_block(eng::Instance& b, double x, double y);

}  // namespace respawn_test
