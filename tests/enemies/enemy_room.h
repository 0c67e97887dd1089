#pragma once
// A real game in small rooms drawn as text, for the enemy families.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "game/enemies/obj_dog.h"
#include "support/test_game.h"

namespace enemy_test {

/**
 * Rows of text, one character per 16 x 16 tile: '#' ground, '.' nothing, 'P' the
 * soldier and 'D' a dog (both standing on the cell's bottom, in its middle), '~' a
 * water tile whose line is 2 px under the cell's top, '^' a floor spike. Other
 * characters place the kinds named in extra at the cell's top-left corner.
 */
std::string ascii_room(const std::vector<std::string>& rows,
                       const std::map<char, std::string>& extra = {});

/** A started game in such a room, with the soldier's gravity and a view over its corner. */
class World {
public:
    /** kinds adds the test's own kinds after the game's. */
    explicit World(const std::vector<std::string>& rows,
                   const std::map<char, std::string>& extra = {},
                   std::function<void(eng::Registry&)> kinds = {});
    eng::Game& game() { return tg_.game(); }
    void step(int n = 1) { tg_.step(n); }
    void hold(int code);
    eng::Instance* spawn(const std::string& kind, double x, double y);
    /** Live instances of exactly this kind, active or not. */
    std::vector<eng::Instance*> all(const std::string& kind);
    eng::Instance* one(const std::string& kind);
    int count(const std::string& kind) { return static_cast<int>(all(kind).size()); }
    obj_dog* dog();
    /** Steps until the dog stands on the ground. */
    void settle(eng::Instance& who);
    /** Steps until the soldier has control after his arrival. */
    void arrive();

private:
    test::TestGame tg_;
};

/** How many of kind were created since the room started, gone or not. */
class Tally {
public:
    Tally(eng::Game& g, std::vector<std::string> kinds);
    /** Counts what appeared since the last look; call after each step. */
    void look();
    int made(const std::string& kind) const;

private:
    eng::Game& g_;
    std::vector<std::string> kinds_;
    std::map<int, std::string> seen_;  // instance id -> kind
};

/** Puts a walker in its angry run in direction dir, as its sight would. */
void make_angry(obj_dog& dog, double dir);

}  // namespace enemy_test
