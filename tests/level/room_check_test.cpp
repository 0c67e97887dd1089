// Every room of the game keeps the room rules; each rule catches what it is for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "level/room_check.h"
#include "support/ascii_room.h"

namespace {

namespace fs = std::filesystem;

const fs::path rooms_dir = fs::path(CORVEX_SOURCE_DIR) / "assets/rooms";

std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool built_in_tree(const std::string& room) {
    return fs::exists(rooms_dir / (room + ".tmj"));
}

TEST(RoomCheck, EveryRoomKeepsTheRules) {
    int rooms = 0;
    for (const auto& entry : fs::directory_iterator(rooms_dir)) {
        if (entry.path().extension() != ".tmj") continue;
        ++rooms;
        const std::string name = entry.path().stem().string();
        for (const room_check::Problem& p :
             room_check::check_room(name, read(entry.path()), built_in_tree))
            ADD_FAILURE() << room_check::describe(p);
    }
    EXPECT_GT(rooms, 0);
}

// A tiny room: '#' ground, 'P' the soldier, 'D' a dog and 'T' the teleporter standing
// on the cell's bottom, 'c' a coin in the cell's middle, '^' a spike, '?' a kind the
// game does not have; 'd' a dog and 's' a stop marker placed a tile lower.
std::string fixture(const std::vector<std::string>& rows) {
    std::map<char, test::Marker> m = test::soldier_marker();
    m['D'] = {"obj_dog", 8, 16};
    m['T'] = {"tele_port_putton_room", 8, 16};
    m['c'] = {"obj_coin5", 8, 8};
    m['^'] = {"trap_spine", 0, 0};
    m['d'] = {"obj_dog", 8, 32};          // sunk a tile: in the cell below
    m['s'] = {"trap_stop_block", 0, 16};  // in the cell below
    m['?'] = {"obj_no_such_kind", 0, 0};
    m['q'] = {"trap_square", 8, 8};  // turning around its own core tile
    return test::ascii_room(rows, m);
}

std::vector<std::string> rules_broken(
    const std::vector<std::string>& rows, const std::string& name = "Level_01",
    const std::function<bool(const std::string&)>& built = [](const std::string&) {
        return true;
    }) {
    std::vector<std::string> out;
    for (const room_check::Problem& p : room_check::check_room(name, fixture(rows), built))
        out.push_back(room_check::describe(p));
    return out;
}

TEST(RoomCheck, EachRuleNamesTheRoomTheObjectAndTheRule) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::string expected;  // a part of the one problem; empty: no problem
    };
    const Case cases[] = {
        {"a clean room", {"P.....c....T..", "##############"}, ""},
        {"a kind the game lacks",
         {"P.?........T..", "##############"},
         "(obj_no_such_kind at 32, 0): unknown kind"},
        {"a dog in a raised block",
         {"P...d......T..", "....#.........", "##############"},
         "(obj_dog at 72, 32): inside solid ground (block at 64, 16)"},
        {"a dog standing on the raised block",
         {"P...D......T..", "....#.........", "##############"},
         ""},
        {"a marker in a wall", {"P...s......T..", "....#.........", "##############"}, ""},
        {"a coin over a spike",
         {"P...c......T..", "....^.........", "##############"},
         "(obj_coin5 at 72, 8): coin over a hazard (trap_spine1 at 64, 16)"},
        {"a rotating square in the air",
         {"....q.........", "..............", "P..........T..", "##############"},
         ""},
        {"a coin beside a spike", {"P....c.....T..", "....^.........", "##############"}, ""},
        {"a coin over ground over a spike",
         {"P...c......T..", "....#.........", "....^.........", "##############"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto broken = rules_broken(c.rows);
        if (c.expected.empty()) {
            EXPECT_TRUE(broken.empty()) << broken.front();
            continue;
        }
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_EQ(broken[0].rfind("Level_01: object ", 0), 0u) << broken[0];
        EXPECT_NE(broken[0].find(c.expected), std::string::npos) << broken[0];
    }
}

TEST(RoomCheck, ATeleporterLeadsToABuiltRoomOrToTheNextLevelStillToCome) {
    const std::vector<std::string> rows{"P..........T..", "##############"};
    struct Case {
        const char* room;
        std::vector<std::string> built;
        std::string expected;  // empty: no problem
    };
    const Case cases[] = {
        {"Level_01", {"Level_0", "Level_01", "Level_02"}, ""},
        {"Level_02", {"Level_0", "Level_01", "Level_02"}, ""},  // the last built level
        {"Level_01",
         {"Level_0", "Level_01", "Level_03"},
         "next room Level_02 does not exist, though Level_03"},
        {"Level_46", {"Level_46"}, "next room tutorial does not exist"},
        {"room0", {"room0"}, "outside the room order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        auto built = [&](const std::string& r) {
            return std::find(c.built.begin(), c.built.end(), r) != c.built.end();
        };
        const auto broken = rules_broken(rows, c.room, built);
        if (c.expected.empty()) {
            EXPECT_TRUE(broken.empty()) << broken.front();
            continue;
        }
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_NE(broken[0].find(c.expected), std::string::npos) << broken[0];
    }
}

}  // namespace
