// The tank's arena is checked as its room loads: a room that cannot hold the fight is refused
// with its name and the reason.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/room/room.h"
#include "tank/tank_room.h"

using tank_test::Arena;

namespace {

/** The load error of the arena, or "" when it loads. */
std::string load_error(const Arena& a) {
    // Making the World loads the room. Only eng::RoomError is turned into text; another exception
    // passes through and fails the test.
    try {
        tank_test::World w(a);
    } catch (const eng::RoomError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(TankArena, ARoomThatCannotHoldTheFightIsRefusedWithItsNameAndWhy) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool mirrored;
        std::string expected;  // a part of the error; empty: it loads
    };
    // A cell is 16 px and T stands at the middle of its cell's lower edge. In the first room that
    // is column 5 of row 2, so (88, 48), with the wall's face at x = 16 and the ground's end at x
    // = 128. The two mirror rooms have the same rows: only the way the tank faces decides whether
    // they load.
    const Case cases[] = {
        {"wall on the left, ledge on the right",
         {".P........", "#.........", "#....T....", "########.."},
         false,
         ""},
        {"the wall 30 px ahead and the ledge 31 px behind from the start",
         {".P........", "..#.......", "..#.T.....", "..####...."},
         false,
         ""},
        {"the mirror, placed mirrored",
         {"........P.", ".........#", "....T....#", "..########"},
         true,
         ""},
        {"the mirror, placed as usual",
         {"........P.", ".........#", "....T....#", "..########"},
         false,
         "the ground ends on its left before the wall"},
        {"no wall before the room's edge",
         {".P........", "..........", ".....T....", "########.."},
         false,
         "no wall on its left before the room's edge"},
        {"a wall behind it before the ground ends",
         {".P........", "#.........", "#....T..#.", "##########"},
         false,
         "a wall stands on its right before the ground ends"},
        {"the ground runs to the room's edge",
         {".P........", "#.........", "#....T....", "##########"},
         false,
         "the ground on its right runs to the room's edge"},
        {"in the air",
         {".P........", "#....T....", "#.........", "########.."},
         false,
         "it stands on no ground"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string err = load_error(Arena{c.rows, true, c.mirrored});
        if (c.expected.empty()) {
            // An empty text is found in every string, so a room that should load needs this
            // comparison of its own.
            EXPECT_EQ(err, "");
            continue;
        }
        EXPECT_NE(err.find(".tmj: object "), std::string::npos) << err;  // the room's file
        EXPECT_NE(err.find("boss_tank_wheleup at "), std::string::npos) << err;
        EXPECT_NE(err.find(c.expected), std::string::npos) << err;
    }
}

TEST(TankArena, ARoomChangeIntoABadArenaKeepsTheOldRoom) {
    tank_test::World w({".P........", "#.........", "#....T....", "########.."});
    const std::string before = w.game().room().path;
    const std::string bad = "/tmp/tank_bad_arena.tmj";
    {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before start_in reads it.
        std::ofstream(bad) << tank_test::room_json(
            Arena{{".P........", "..........", ".....T....", "########.."}});
    }
    // These rows have no wall on the tank's left, one of the refused cases above.
    ASSERT_THROW(w.game().start_in(bad), eng::RoomError);
    // The arena must therefore be checked before the current room is given up.
    EXPECT_EQ(w.game().room().path, before);
}
