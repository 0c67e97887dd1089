#pragma once
// A real game with the soldier in rooms drawn as text, plus stand-ins for kinds that
// the player meets but that other folders build.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "engine/input/keycodes.h"
#include "game/enemies/obj_dog.h"
#include "game/player/char_.h"
#include "support/test_game.h"

namespace player_test {

/** A shape-only stand-in for kinds the player only tests or creates. */
class test_thing : public eng::Instance {
public:
    void on_create() override;
    void fields(eng::FieldVisitor& v) override { v("active", active)("C_sprite_gun", gun); }
    int active = 0;
    int gun = 0;
};

/** A spike: the lower-left half of a 16 x 16 tile is solid, the other half transparent. */
class test_spike;

/**
 * Builds a room from rows of text, one character per 16 x 16 tile: '#' ground tile,
 * 'P' the player (feet on the cell's bottom edge, 8 px into it), '.' nothing.
 */
std::string ascii_room(const std::vector<std::string>& rows);

/** A started game in a room; the player found and the keys driven by name. */
class World {
public:
    explicit World(const std::string& room_json, eng::System sys = eng::System::windows);
    ~World();
    eng::Game& game() { return tg_.game(); }
    test::TestGame& tg() { return tg_; }
    char_& player();
    void step(int n = 1) { tg_.step(n); }
    void hold(int code);
    void release(int code);
    /** Steps until the arrival has handed control over. */
    void arrive();
    /** Steps until the player's body is at rest on the ground. */
    void settle();
    eng::Instance* spawn(const std::string& kind, double x, double y);
    /** Creates kind and moves it, body and all, so its box's top-left corner is at (left, top). */
    eng::Instance* place(const std::string& kind, double left, double top);
    int count(const std::string& kind);
    std::vector<eng::Instance*> all(const std::string& kind);

private:
    test::TestGame tg_;
};

}  // namespace player_test
