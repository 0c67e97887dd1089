// The gate controller's cycle: which group is lit in which frame, how the creation
// order decides the first frames, and the exact shift a pause puts into the cycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/enemy_room.h"
#include "game/globals.h"
#include "game/level/lasers/trap_laser.h"

using enemy_test::World;

namespace {

// One horizontal gate of each group; each first emitter brings the controller if
// none is there, and the group-A one is placed first.
const std::vector<std::string> two_gates{
    "##########", "#.aAe....#", "#.bBf....#", "#........#", "##########",
};
const std::map<char, std::string> gate_kinds{
    {'a', "trap_laser_x"},     {'A', "trap_laser_x_cent"},     {'e', "trap_laser_x_end"},
    {'b', "trap_laser_x_100"}, {'B', "trap_laser_x_cent_100"}, {'f', "trap_laser_x_end_100"},
};

int lit(World& w, const char* kind) {
    return static_cast<trap_laser*>(w.one(kind))->active;
}

struct Lit {
    int a, b;
    friend bool operator==(const Lit&, const Lit&) = default;
};

/** Group A's and B's first emitters after each step (index 0: before the first). */
std::vector<Lit> timeline(int frames, int pause_at = -1, int pause_frames = 0) {
    World w(two_gates, gate_kinds);
    std::vector<Lit> seen{{lit(w, "trap_laser_x"), lit(w, "trap_laser_x_100")}};
    for (int f = 1; f <= frames; ++f) {
        // The pause menu freezes the world in the frame it opens and frees it in the
        // frame its key is pressed again.
        if (f == pause_at) w.spawn("pause", 0, 0);
        if (f == pause_at + pause_frames) w.hold(global.Pkey);
        w.step();
        seen.push_back({lit(w, "trap_laser_x"), lit(w, "trap_laser_x_100")});
    }
    return seen;
}

}  // namespace

TEST(LaserGates, GroupsTakeTurnsEightyOnThirtyDark) {
    const std::vector<Lit> seen = timeline(520);
    struct Case {
        int frame;
        Lit lit;
    };
    const Case cases[] = {
        {0, {1, 0}},   {79, {1, 0}},  {80, {0, 0}},  {109, {0, 0}}, {110, {0, 1}},
        {189, {0, 1}}, {190, {0, 0}}, {219, {0, 0}}, {220, {1, 0}}, {299, {1, 0}},
        {300, {0, 0}}, {330, {0, 1}}, {409, {0, 1}}, {410, {0, 0}}, {440, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        EXPECT_EQ(seen[c.frame].a, c.lit.a);
        EXPECT_EQ(seen[c.frame].b, c.lit.b);
    }
    // Never both groups at once.
    for (const Lit& l : seen) EXPECT_FALSE(l.a == 1 && l.b == 1);
}

TEST(LaserGates, AHundredFramePauseShiftsTheCycleByExactlyAHundred) {
    const int pause_at = 50;
    const std::vector<Lit> plain = timeline(520);
    const std::vector<Lit> paused = timeline(620, pause_at, 100);
    for (int f = 0; f <= 520; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        if (f <= pause_at)
            EXPECT_EQ(paused[f], plain[f]);
        else if (f <= pause_at + 100)
            EXPECT_EQ(paused[f], plain[pause_at]);  // frozen as they were
        else
            EXPECT_EQ(paused[f], plain[f - 100]);
    }
}

TEST(LaserGates, OnlyPiecesMadeBeforeTheControllerAreLitAtFirst) {
    struct Case {
        const char* name;
        std::string row;
        std::vector<std::pair<char, int>> lit;  // marker, lit in frame 0
    };
    // The vertical emitter goes dark after making the controller, the horizontal one
    // before; pieces made after the controller wait for their group's next turn.
    const Case cases[] = {
        {"horizontal, emitter first", "#aAe#", {{'a', 1}, {'A', 0}, {'e', 0}}},
        {"horizontal, emitter last", "#eAa#", {{'a', 1}, {'A', 1}, {'e', 1}}},
        {"vertical, emitter first", "#tcb#", {{'t', 0}, {'c', 0}, {'b', 0}}},
        {"vertical, emitter last", "#bct#", {{'t', 0}, {'c', 1}, {'b', 1}}},
    };
    const std::map<char, std::string> kinds{
        {'a', "trap_laser_x"},   {'A', "trap_laser_x_cent"}, {'e', "trap_laser_x_end"},
        {'t', "trap_laser_top"}, {'c', "trap_laser_cent"},   {'b', "trap_laser_bot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w({"#####", c.row, "#####"}, kinds);
        EXPECT_EQ(w.count("trap_laser_controll"), 1);
        for (auto [marker, on] : c.lit) {
            EXPECT_EQ(lit(w, kinds.at(marker).c_str()), on) << marker;
        }
        w.step(220);  // group A's next turn lights the whole gate
        for (auto [marker, on] : c.lit) EXPECT_EQ(lit(w, kinds.at(marker).c_str()), 1) << marker;
    }
}
