#pragma once
// The real game in a small yard with the building at its right end, as a level of the
// room order, so that its exit capsule has a next room to save and go to.
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "engine/save/protected_store.h"
#include "game/bosses/building/boss_building_1.h"
#include "game/bosses/building/boss_building_canon.h"
#include "game/bosses/building/boss_building_canon12.h"
#include "game/bosses/building/boss_building_gun.h"
#include "game/bosses/capsule/boss_building_canon1.h"
#include "game/player/char_.h"
#include "support/test_game.h"

namespace building_test {

/** Which parts stand. Every offset is from the main block's origin (its foot at the front). */
struct Parts {
    bool block = true;
    bool gun = true;
    double gun_dy = -48;  // the wall gun's home height
    bool ground_cannon = true;
    int cannons = 3;
    bool cannons_right_to_left = false;  // the order the map lists them in
    bool still_parts = true;
};

/**
 * Rows of text, one character per 16 x 16 tile: '#' ground, 'P' the soldier (on the
 * cell's bottom, in its middle), 'B' the building (its origin at the cell's bottom-left),
 * 'C' a lone exit capsule on the cell's bottom, in its middle.
 */
struct Yard {
    std::vector<std::string> rows;
    Parts parts;
    std::string room_name = "Level_45";  // its place in the room order
    bool next_built = true;              // false: the room after it is missing
    int capsule_depth = 0;
};

/** The standard yard: floor at y = 240, the building at x = 320 with its roof at y = 144. */
Yard standard_yard();

inline constexpr double floor_y = 240, building_x = 320;
inline constexpr double first_cannon_dx = 22, cannon_dy = -94;

class World {
public:
    explicit World(const Yard& yard);
    eng::Game& game() { return tg_.game(); }
    plat::NullRenderer& renderer() { return tg_.renderer(); }
    void step(int n = 1) { tg_.step(n); }
    void hold(int code);
    void release(int code);
    /** A key down for one frame, then up. */
    void press(int code);
    std::vector<eng::Instance*> all(const std::string& kind);
    int count(const std::string& kind) { return static_cast<int>(all(kind).size()); }
    char_* player();
    /** Steps until the soldier has control after his arrival. */
    void arrive();
    /** Moves the soldier's origin (and body) to (x, y). */
    void put_player(double x, double y);
    /** How many sprites of this sheet the last frame drew, and how many of them white. */
    int drawn(const std::string& sheet, bool white);
    int plays(const std::string& sound, int priority);
    /** The save file as written. */
    eng::ProtectedStore::Map saved();
    boss_building_canon1* capsule();

private:
    test::TestGame tg_;
};

}  // namespace building_test
