#pragma once
// A real game in a small flat level with the soldier standing under the booth.
#include <string>

#include "engine/core/game.h"
#include "engine/input/keycodes.h"
#include "engine/save/protected_store.h"
#include "game/player/teleporter/tele_port_putton_room.h"
#include "support/test_game.h"

namespace tele_test {

inline constexpr double booth_x = 160, ground_y = 96;

/**
 * A level named `room_name` (so it has a place in the room order): flat ground, the
 * soldier at the booth's x. The room after it in the order is built (the game's own,
 * or a copy of this one) unless next_built is false, when it is missing.
 */
class BoothRoom {
public:
    explicit BoothRoom(const std::string& room_name, eng::System sys = eng::System::windows,
                       bool next_built = true);
    eng::Game& game() { return tg_.game(); }
    test::TestGame& tg() { return tg_; }
    void step(int n = 1) { tg_.step(n); }
    void hold(int code);
    void release(int code);
    /** A key down for one frame, then up for one. */
    void press(int code);
    /** Two keys going down in the same frame, then up. */
    void press_together(int a, int b);

    /** The booth in the room (a new one after a back-out). */
    tele_port_putton_room& booth();
    int count(const std::string& kind);
    eng::Instance* first(const std::string& kind);
    /** Waits for control, talks to the booth and waits until its door is open. */
    void open_menu();
    /** Touch keys the room holds with one of the booth's codes. */
    int booth_touch_keys();
    /** The save file as written. */
    eng::ProtectedStore::Map saved();

private:
    test::TestGame tg_;
};

}  // namespace tele_test
