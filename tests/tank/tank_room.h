#pragma once
// The real game in small tank arenas drawn as text.
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "game/bosses/tank/boss_tank_guns.h"
#include "game/bosses/tank/boss_tank_mob.h"
#include "game/bosses/tank/boss_tank_wheleup.h"
#include "game/player/char_.h"
#include "support/test_game.h"

namespace tank_test {

/**
 * Rows of text, one character per 16 x 16 tile: '#' ground, 'P' the soldier and 'T' the
 * tank on the cell's bottom, in its middle; 'G' an arena gate at the cell's top-left,
 * which the tank names as its exit.
 */
struct Arena {
    std::vector<std::string> rows;
    bool draws = true;  // false: a run with no renderer at all
    bool mirrored = false;
};

/** The map's JSON for an arena. */
std::string room_json(const Arena& a);

class World {
public:
    explicit World(const Arena& arena);
    explicit World(const std::vector<std::string>& rows) : World(Arena{rows}) {}
    eng::Game& game() { return tg_.game(); }
    plat::NullRenderer& renderer() { return tg_.renderer(); }
    void step(int n = 1) { tg_.step(n); }
    /** Live instances of exactly this kind, in creation order. */
    std::vector<eng::Instance*> all(const std::string& kind);
    int count(const std::string& kind) { return static_cast<int>(all(kind).size()); }
    boss_tank_wheleup* tank();
    boss_tank_dau* head_gun();
    boss_tank_than* cannon();
    boss_tank_mob* crew();
    char_* player();
    /** Steps until the soldier has control after his arrival. */
    void arrive();
    /** Moves the soldier's origin (and body) to (x, y). */
    void put_player(double x, double y);
    /** Fires the trigger now; the tank is active after its 100 frames. */
    void trigger();
    /** Triggers the tank and steps until it is active. */
    void wake();
    /** One frame with the boss flash set, as a shot on any of its parts gives. */
    void flash_frame();
    /** Flash frames until the tank starts a drive, at most 200 frames; false if it never did. */
    bool start_drive();
    /** Steps until the tank has turned round, at most max frames; false if it never did. */
    bool until_turned(int max = 300);
    /** How often sound was played, since the room started. */
    int plays(const std::string& sound);

private:
    test::TestGame tg_;
};

}  // namespace tank_test
