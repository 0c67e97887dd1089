// Moving, waiting and floating platforms: their spans, their start and the rider.
#include <gtest/gtest.h>

#include <cmath>

#include "game/globals.h"
#include "game/level/platforms/trap_float.h"
#include "game/level/platforms/trap_move.h"
#include "game/player/respawn/respawn.h"
#include "platforms/platform_room.h"

namespace {

using platform_test::World;

// In pixels per step, for both directions.
constexpr double platform_speed = 0.7;
// A marker is met by whole pixels, so a platform may run into it by under a pixel plus
// the step it makes before it turns.
constexpr double overrun = 1.25;

// Each marker pair leaves a gap of 64 px: x 16 to 80 on row 2, y 16 to 80 in columns
// 8, 12 and 16. Row 4 has a platform with no marker on its way.
const std::vector<std::string> span_rows = {
    "........S...S...S.............", "........Y...U...1.............",
    "SX...S........................", "..............................",
    "..................X...........", "........S...S...S.............",
    ".P............................", "##############################",
};
// Maps the letters in the rows to the kinds they create. Letters used in the rows but not listed
// here, such as the S of a marker, are left to World.
const std::map<char, std::string> span_kinds = {{'X', "trap_move_x_auto"},
                                                {'Y', "trap_move_y_auto"},
                                                {'U', "trap_move_y_auto_up"},
                                                {'1', "trap_move_y_auto1"}};

TEST(MovingPlatform, GoesBackAndForthBetweenItsMarkersOverManyCycles) {
    struct Case {
        const char* kind;
        bool horizontal;
        double first_direction;
    };
    const Case cases[] = {
        {"trap_move_x_auto", true, +1},
        {"trap_move_y_auto", false, +1},
        {"trap_move_y_auto_up", false, -1},
        {"trap_move_y_auto1", false, +1},
    };
    // The inner edges of the markers: one covers 0 to 16, the other begins at 80. The numbers are
    // the same for both axes.
    const double gap_lo = 16, gap_hi = 80;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        World w(span_rows, span_kinds);
        auto& p = static_cast<trap_move&>(w.one(c.kind));
        // A platform is 32 px wide and 16 high. That leaves 64 - 32 = 32 px to travel sideways,
        // about 46 steps, or 64 - 16 = 48 px up and down, about 69 steps.
        const double length = c.horizontal ? 32 : 16;
        // Reads the left or top edge on the axis of travel, so that one loop serves all the kinds.
        auto edge = [&] { return c.horizontal ? p.x : p.y; };
        double last = edge();
        double direction = c.first_direction;
        int low_turns = 0, high_turns = 0;
        for (int step = 0; step < 3000; ++step) {
            w.step();
            const double lo = edge(), hi = lo + length;
            ASSERT_GE(lo, gap_lo - overrun) << "step " << step;
            ASSERT_LE(hi, gap_hi + overrun) << "step " << step;
            // The full speed is asked for in the turning step too: a platform must not lose a step
            // or stand still at a marker.
            ASSERT_NEAR(std::abs(lo - last), platform_speed, 1e-3) << "step " << step;
            const double moved = lo - last > 0 ? 1 : -1;
            // The first step shows which way a kind sets off; the one that starts upwards differs
            // from the others only in this.
            if (step == 0) {
                EXPECT_EQ(moved, c.first_direction);
            }
            if (moved != direction) {
                // A turn happens only where a marker is.
                if (moved > 0) {
                    EXPECT_LE(lo, gap_lo + overrun) << "step " << step;
                    ++low_turns;
                } else {
                    EXPECT_GE(hi, gap_hi - overrun) << "step " << step;
                    ++high_turns;
                }
                direction = moved;
            }
            EXPECT_NEAR(std::abs(p.speed), platform_speed, 1e-9);
            last = lo;
        }
        // 3000 steps are some 20 round trips of about 140 steps or less.
        EXPECT_GE(low_turns, 20);
        EXPECT_GE(high_turns, 20);
    }
}

TEST(MovingPlatform, WithNoMarkerOnItsWayMovesOnForGood) {
    World w(span_rows, span_kinds);
    eng::Instance& p = w.one("trap_move_x_auto");
    // the second of the kind in the room: the one on row 4
    eng::Instance* loose = nullptr;
    // Two platforms of this kind are in the room and one() has given the first, so the other is
    // found by passing over it.
    for (eng::Instance* i : w.game().all())
        if (i->kind_name() == "trap_move_x_auto" && i != &p) loose = i;
    ASSERT_NE(loose, nullptr);
    const double start = loose->x;
    for (int step = 1; step <= 400; ++step) {
        w.step();
        // The position is compared with the start and not with the last step, so small errors
        // cannot pile up unseen. After 400 steps it is 280 px on, at 568, beyond the 480 px that
        // the rows span.
        ASSERT_NEAR(loose->x, start + platform_speed * step, 1e-2) << "step " << step;
    }
}

TEST(FloatingPlatform, BobsTwoPixelsUnderItsRestHeightAndBackOverAndOver) {
    World w({"..........", "..F.......", "..........", ".P........", "##########"},
            {{'F', "trap_float"}});
    auto& raft = static_cast<trap_float&>(w.one("trap_float"));
    // y grows downwards, so the raft bobs between about 16 and 18.
    const double rest = raft.yset;
    EXPECT_EQ(rest, 16);
    // These are the smallest and largest y, which on the screen are the highest and the lowest
    // point.
    double last = raft.y, low = rest, high = rest;
    int bottoms = 0, tops = 0;
    double direction = +1;
    for (int step = 0; step < 2000; ++step) {
        w.step();
        // The raft turns a little past each end, by up to 0.1 px; the last 0.001 allows for
        // rounding.
        ASSERT_GE(raft.y, rest - 0.1 - 1e-3) << "step " << step;
        ASSERT_LE(raft.y, rest + 2.1 + 1e-3) << "step " << step;
        EXPECT_EQ(raft.x, 32);
        const double moved = raft.y > last ? 1 : -1;
        if (moved != direction) {
            // A turn to upward movement means it was at the bottom, a turn to downward movement
            // that it was at the top.
            ++(moved < 0 ? bottoms : tops);
            direction = moved;
        }
        low = std::min(low, raft.y);
        high = std::max(high, raft.y);
        last = raft.y;
    }
    // It has to pass both ends, not merely come near them.
    EXPECT_GT(high, rest + 2);
    EXPECT_LT(low, rest);
    // a trip down and back is about 44 steps
    EXPECT_GE(bottoms, 35);
    EXPECT_GE(tops, 35);
}

// Three waiting platforms on row 2 with no markers in reach; the soldier starts on the
// ground and is put on each in turn.
const std::vector<std::string> waiting_rows = {
    "....................", "....................", "..A.....D.....B.....", "....................",
    "....................", ".P..................", "####################",
};
const std::map<char, std::string> waiting_kinds = {
    {'A', "trap_move_x_active"}, {'D', "trap_move_y_down_active"}, {'B', "trap_move_x_boss"}};

TEST(WaitingPlatform, StartsWhenHeFirstStandsOnItAndThenNeverStops) {
    struct Case {
        const char* kind;
        int steps_before_it_moves;  // after the step in which he first stands on it
        bool horizontal;
    };
    const Case cases[] = {
        {"trap_move_x_active", 0, true},
        {"trap_move_y_down_active", 1, false},
        {"trap_move_x_boss", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        World w(waiting_rows, waiting_kinds);
        w.arrive();
        auto& p = static_cast<trap_move&>(w.one(c.kind));
        const double x0 = p.x, y0 = p.y;
        // He is still on the ground, so a platform that started on its own would show here.
        w.step(100);
        EXPECT_EQ(p.x, x0) << "it waits while nobody stands on it";
        EXPECT_EQ(p.y, y0);
        EXPECT_EQ(p.active, 0);

        // Places him on the middle of the 32 px wide top, with his feet at its height.
        w.put_player(p.x + 16, p.y);
        w.step();
        EXPECT_EQ(p.active, 1);
        // The kind that goes down becomes active one step before it moves. Using up that step here
        // means the distance measured below is the first moving step in each case.
        for (int k = 0; k < c.steps_before_it_moves; ++k) {
            EXPECT_EQ(p.x, x0);
            EXPECT_EQ(p.y, y0);
            w.step();
        }
        const double along = c.horizontal ? p.x - x0 : p.y - y0;
        EXPECT_NEAR(along, platform_speed, 1e-3) << "right or down, in its first moving step";
        // The other axis must not change at all.
        EXPECT_NEAR(c.horizontal ? p.y : p.x, c.horizontal ? y0 : x0, 1e-9);

        // He leaves it; it goes on moving for the rest of the room.
        w.put_player(24, 96);
        for (int step = 0; step < 200; ++step) {
            const double before = c.horizontal ? p.x : p.y;
            w.step();
            ASSERT_NEAR((c.horizontal ? p.x : p.y) - before, platform_speed, 1e-3)
                << "step " << step;
        }
        EXPECT_EQ(p.active, 1);
    }
}

// The boss platform between markers at x 0 and 80; it is 32 wide and starts at x 16.
const std::vector<std::string> boss_rows = {
    "..........", "..........", "SB...S....", "..........",
    "..........", ".P........", "##########",
};

TEST(BossPlatform, WithStopItHaltsForGoodAtItsLeftMarker) {
    struct Case {
        const char* name;
        double speed_before;  // what the fight writes before he stands on it
        bool stop;
        bool turns_right_first;  // reaches the right marker before it halts
        bool halts;
    };
    const Case cases[] = {
        {"stop set while it heads right: turns at the right marker, halts at the left", 0.7, true,
         true, true},
        {"fight began before he stood on it: heads left at once and halts", -0.7, true, false,
         true},
        {"without stop it turns at the left marker as the others do", 0.7, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(boss_rows, {{'B', "trap_move_x_boss"}});
        w.arrive();
        auto& p = static_cast<trap_move_x_boss&>(w.one("trap_move_x_boss"));
        ASSERT_EQ(p.stop, 0);
        // The speed and the stop flag are written before he steps on, as the fight would do it.
        // The platform must keep them, yet not move until he stands on it.
        p.speed = c.speed_before;
        p.stop = c.stop ? 1 : 0;
        w.step(50);
        EXPECT_EQ(p.x, 16) << "still waiting for him";

        w.put_player(p.x + 16, p.y);
        double rightmost = p.x, last = p.x;
        int halted_steps = 0, turns_at_left = 0;
        for (int step = 0; step < 400; ++step) {
            w.step();
            rightmost = std::max(rightmost, p.x);
            // Counts the steps in which the platform did not move. Without stop this must end at
            // zero, so it has to move from the very first step.
            if (p.x == last) ++halted_steps;
            // A turn at the left is a move to the right from a place beyond the marker's edge at
            // 16. The start at exactly 16 does not count.
            if (step > 0 && p.x > last && last < 16) ++turns_at_left;
            // The limits for the left edge: 16 is where the left marker ends, and 48 is the right
            // marker at 80 less the width of 32.
            ASSERT_GE(p.x, 16 - overrun) << "step " << step;
            ASSERT_LE(p.x, 48 + overrun) << "step " << step;
            last = p.x;
        }
        EXPECT_EQ(rightmost >= 48 - overrun, c.turns_right_first);
        if (c.halts) {
            EXPECT_EQ(p.speed, 0);
            EXPECT_LE(p.x, 16);
            EXPECT_EQ(p.body->vx(), 0);
            EXPECT_EQ(p.body->vy(), 0);
            // Even by way of the right marker the trip takes only about 92 steps, so some 300 of
            // the 400 should pass at a standstill.
            EXPECT_GT(halted_steps, 200);
            EXPECT_EQ(turns_at_left, 0);
            // He rode it there and still stands on it.
            EXPECT_NEAR(w.player().y, p.y, 1);
            EXPECT_NEAR(w.player().x, p.x + 16, 1.5);
        } else {
            EXPECT_EQ(halted_steps, 0);
            // A round trip is about 92 steps, so 400 steps have room for four turns at the left.
            EXPECT_GE(turns_at_left, 2);
        }
    }
}

TEST(MovingPlatform, TheSoldierRidesItByHisJoint) {
    // One horizontal and one vertical platform between markers; he rides each a while.
    const std::vector<std::string> rows = {
        "..........S.....", "..........Y.....", "SX...S..........", "................",
        "................", "..........S.....", ".P..............", "################",
    };
    for (const char* kind : {"trap_move_x_auto", "trap_move_y_auto"}) {
        SCOPED_TRACE(kind);
        World w(rows, {{'X', "trap_move_x_auto"}, {'Y', "trap_move_y_auto"}});
        w.arrive();
        eng::Instance& p = w.one(kind);
        w.put_player(p.x + 16, p.y);
        // one heading down leaves him behind until he has fallen onto it
        w.step(30);
        char_& soldier = w.player();
        EXPECT_NE(soldier.phy_joint, 0);
        // Taken once he has settled, because he need not stand exactly where he was put.
        const double offset = soldier.x - p.x;
        // Long enough for several turns, so the joint has to carry him through each change of
        // direction and not just along a straight run.
        for (int step = 0; step < 400; ++step) {
            w.step();
            ASSERT_NEAR(soldier.x - p.x, offset, 1.0) << "step " << step;
            ASSERT_NEAR(soldier.y, p.y, 1.0) << "step " << step;
        }
    }
}

TEST(MovingPlatform, TheRespawnHoldsHimOverThePlatformWhereverItHasGone) {
    const std::vector<std::string> rows = {
        "..........S.....", "..........Y.....", "SX...S..........", "................",
        "................", "..........S.....", ".P..............", "################",
    };
    for (const char* kind : {"trap_move_x_auto", "trap_move_y_auto"}) {
        SCOPED_TRACE(kind);
        World w(rows, {{'X', "trap_move_x_auto"}, {'Y', "trap_move_y_auto"}});
        w.arrive();
        eng::Instance& p = w.one(kind);
        w.put_player(p.x + 16, p.y);
        // Gives him time to land, so that the platform is noted as his way back before he falls in
        // the water.
        w.step(30);
        // The global holds an id and not a pointer, so it is looked up in the game before it is
        // compared.
        ASSERT_EQ(w.game().get(global.block_backtrack), &p);

        w.player().hp = 3;
        w.drop_in_water(200, 100);
        w.step();
        ASSERT_EQ(w.game().count(w.game().registry().of<blacktrack_setview>()), 1);
        double travel = 0;
        // The platform is read anew in each frame: he must be held over the place where it is now,
        // not where he left it.
        for (int frame = 0; frame < 59; ++frame) {
            // placed over where the platform stood in his step; it moves on in the physics
            ASSERT_NEAR(w.player().x, p.x + 16, platform_speed + 1e-3) << "frame " << frame;
            ASSERT_NEAR(w.player().y, p.y, platform_speed + 0.2) << "frame " << frame;
            const double px = p.x, py = p.y;
            w.step();
            // Only one axis changes, so the sum is the length of the path on either. Turns do not
            // reduce it, as they would the distance from the start: 59 * 0.7 = 41.3 px.
            travel += std::abs(p.x - px) + std::abs(p.y - py);
        }
        EXPECT_NEAR(travel, 59 * platform_speed, 1e-2) << "the platform went on moving";
    }
}

TEST(Platforms, FreezeWhileTheGameIsPausedAndGoOnAfter) {
    World w(span_rows, span_kinds);
    // These two kinds are not in the rows, so they are added by hand, clear of the others.
    w.game().create("trap_float", 400, 16);
    w.game().create("trap_swing_loxo", 400, 64);
    w.step(10);
    global.c_gamepause = 1;
    // One step lets the pause take hold before anything is measured.
    w.step();
    std::vector<std::pair<eng::Instance*, eng::Box>> frozen;
    for (eng::Instance* i : w.game().ordered()) {
        const std::string& k = i->kind_name();
        // rfind with position 0 matches only at the start of the name, so this keeps each kind
        // that begins with trap_move.
        if (k.rfind("trap_move", 0) != 0 && k != "trap_float" && k != "trap_swing_loxo") continue;
        SCOPED_TRACE(k);
        EXPECT_FALSE(i->active());
        ASSERT_NE(i->body, nullptr);
        // The body has to be switched off along with its instance, or the physics would carry the
        // platform on during the pause.
        EXPECT_FALSE(i->body->active());
        frozen.push_back({i, i->bbox()});
    }
    // Five from the rows, as X stands there twice, and the two added by hand. A wrong count would
    // mean that the loop passed over a platform.
    ASSERT_EQ(frozen.size(), 7u);
    w.step(50);
    for (auto& [i, box] : frozen) {
        SCOPED_TRACE(i->kind_name());
        EXPECT_EQ(i->bbox().top, box.top);
        EXPECT_EQ(i->bbox().left, box.left);
    }
    global.c_gamepause = 0;
    // Clearing the flag is followed by waking the instances explicitly, before the next steps are
    // run.
    w.game().activate_all();
    w.step(5);
    for (auto& [i, box] : frozen) {
        SCOPED_TRACE(i->kind_name());
        if (i->kind_name() == "trap_swing_loxo") continue;  // it never moves
        // Left and top are compared as a pair, because each kind moves along only one of them.
        EXPECT_NE(std::make_pair(i->bbox().left, i->bbox().top), std::make_pair(box.left, box.top));
    }
}

}  // namespace
