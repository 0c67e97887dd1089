// Gears: a slide of 1 px per step that turns back only at stop markers it moves toward.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/level/squares/trap_gear.h"
#include "squares_room.h"

namespace {

using squares_test::Game;

// The starting kind picks the direction. With two markers the box must stay within 64..160: the
// right edge comes up to the marker at 160, and the left edge to 64, which is 16 px right of the
// marker's origin at 48.
TEST(Gear, SlidesAPixelAStepAndTurnsOnlyAtMarkersAhead) {
    struct Case {
        const char* name;
        const char* kind;
        double left_marker, right_marker;  // marker x, or -1 for none
        double min_left, max_right;        // the gear's box over the run, -1 for unbounded
    };
    // The gear starts with its box at x 84..116 (origin 100, 32 px across).
    const Case cases[] = {
        {"between two markers, going right", "trap_gear_go_right", 48, 160, 64, 160},
        {"between two markers, going left", "trap_gear_go_left", 48, 160, 64, 160},
        {"no marker ahead, going right", "trap_gear_go_right", 48, -1, 84, -1},
        {"no marker ahead, going left", "trap_gear_go_left", -1, 160, -1, 116},
        {"a marker behind it is not ahead", "trap_gear_go_right", 68, -1, 84, -1},
    };
    // In the last case the marker at 68 ends at 84 if it is 16 px wide, right against the gear's
    // left edge, yet a gear moving right must ignore it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game g;
        std::vector<squares_test::Placed> objects;
        if (c.left_marker >= 0) objects.push_back({"trap_stop_block", c.left_marker, 84});
        if (c.right_marker >= 0) objects.push_back({"trap_stop_block", c.right_marker, 84});
        objects.push_back({c.kind, 100, 100});
        g.load(objects, 640, 200);
        auto* gear = static_cast<trap_gear*>(g.exactly(c.kind).at(0));
        ASSERT_EQ(gear->bbox().left, 84);
        ASSERT_EQ(gear->bbox().right, 116);
        EXPECT_EQ(gear->depth, 101);
        double lo = gear->bbox().left, hi = gear->bbox().right;
        int turns = 0;
        // An unhindered gear covers 400 px here. Going left its box ends at -316, far outside the
        // room, and it must still move.
        for (int i = 0; i < 400; ++i) {
            const double before = gear->x, speed = gear->speed;
            g.tg.step();
            EXPECT_EQ(std::abs(gear->x - before), 1) << "step " << i;
            // A turn is seen as a change of speed, while the check above demands a full pixel even
            // in the turning step.
            if (gear->speed != speed) ++turns;
            lo = std::min(lo, gear->bbox().left);
            hi = std::max(hi, gear->bbox().right);
        }
        if (c.min_left >= 0) {
            EXPECT_EQ(lo, c.min_left);
        }
        if (c.max_right >= 0) {
            EXPECT_EQ(hi, c.max_right);
        }
        // One crossing is 160 - 64 - 32 = 64 px, or 64 steps, so 400 steps give about six turns,
        // comfortably over four.
        if (c.left_marker >= 0 && c.right_marker >= 0)
            EXPECT_GE(turns, 4) << "back and forth";
        else
            EXPECT_EQ(turns, 0) << "it slides on for good";
    }
}

}  // namespace
