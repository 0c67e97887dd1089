#pragma once
// The real game in small arenas drawn as text, for the boss fights.
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "game/bosses/wheel/boss_wheal_idle.h"
#include "game/level/gate/trap_door.h"
#include "game/player/char_.h"
#include "support/test_game.h"

namespace boss_test {

/**
 * Rows of text, one character per 16 x 16 tile: '#' ground, 'P' the soldier and 'W'
 * the wheel (both on the cell's bottom, in its middle), 'G' an arena gate at the cell's
 * top-left (its wall reaches 4 tiles down), '~' a water tile. The wheel names the gate as its exit
 * when there is one.
 */
struct Arena {
    std::vector<std::string> rows;
    bool draws = true;       // false: a run with no renderer at all
    bool names_gate = true;  // false: the wheel names no exit even with a gate placed
};

class World {
public:
    explicit World(const Arena& arena);
    explicit World(const std::vector<std::string>& rows) : World(Arena{rows}) {}
    eng::Game& game() { return tg_.game(); }
    plat::NullRenderer& renderer() { return tg_.renderer(); }
    void step(int n = 1) { tg_.step(n); }
    void hold(int code);
    /** Live instances of exactly this kind, in creation order. */
    std::vector<eng::Instance*> all(const std::string& kind);
    int count(const std::string& kind) { return static_cast<int>(all(kind).size()); }
    eng::Instance* spawn(const std::string& kind, double x, double y, double facing = 1);
    boss_wheal_idle* wheel();
    char_* player();
    game::trap_door* gate();
    /** Steps until the soldier has control after his arrival. */
    void arrive();
    /** Moves the soldier's origin (and body) to (x, y). */
    void put_player(double x, double y);
    /** Wakes the wheel at once and runs its 100 frames until it rolls. */
    void wake_wheel();
    /** How many sprites of this sheet the last frame drew, and how many of them white. */
    int drawn(const std::string& sheet, bool white);
    /** How often sound was played at priority, since the room started. */
    int plays(const std::string& sound, int priority);

private:
    test::TestGame tg_;
};

/** The wheel's sheet by name, for comparisons with its sprite. */
const eng::Sprite* sheet(eng::Game& g, const std::string& name);

}  // namespace boss_test
