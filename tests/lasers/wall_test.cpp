// Laser walls and their movers: a wall goes dark while a mover covers its middle and
// lights again fifty steps after the last step it was covered; movers glide, jump
// back at a marker and leave with the room.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/enemy_room.h"
#include "game/globals.h"
#include "game/level/lasers/trap_laser.h"
#include "game/level/lasers/trap_laser_active.h"
#include "game/player/char_.h"

using enemy_test::World;

namespace {

// A wall at x = 160 from the ceiling to the floor (y = 16 to 80).
std::vector<std::string> wall_room(int player_col = -1) {
    std::vector<std::string> rows{
        "#####################", "#.........t.........#", "#.........c.........#",
        "#.........c.........#", "#.........b.........#", "#####################",
    };
    if (player_col >= 0) rows[4][player_col] = 'P';
    return rows;
}
const std::map<char, std::string> wall_kinds{
    {'t', "trap_laser_top_line"}, {'c', "trap_laser_cent_line"}, {'b', "trap_laser_bot_line"}};
constexpr double wall_x = 160;
constexpr int open_steps = 50;

/** The wall's pieces from the top down. */
std::vector<trap_laser*> wall(World& w) {
    std::vector<trap_laser*> out;
    for (eng::Instance* i : w.game().all())
        if (i->alive() && i->kind_name().find("_line") != std::string::npos)
            out.push_back(static_cast<trap_laser*>(i));
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->y < b->y; });
    return out;
}

bool covers_middle(const eng::Instance& mover, const eng::Instance& piece) {
    const eng::Box b = mover.bbox();
    const double mx = piece.x + 8, my = piece.y + 8;
    return b.left <= mx && mx < b.right && b.top <= my && my < b.bottom;
}

}  // namespace

TEST(LaserWall, GoesDarkAsAMoverPassesAndLightsFiftyStepsAfterItsLastTouch) {
    struct Case {
        const char* mover;
        double start_x;
    };
    for (const Case& c : {Case{"trap_laser_active", 100}, Case{"trap_laser_active_go_back", 220}}) {
        SCOPED_TRACE(c.mover);
        World w(wall_room(), wall_kinds);
        // Two tiles tall on the floor: it passes the two lower pieces only.
        const eng::Handle mover = w.spawn(c.mover, c.start_x, 48)->handle();
        const std::vector<trap_laser*> pieces = wall(w);
        ASSERT_EQ(pieces.size(), 4u);
        std::vector<int> last_cover(pieces.size(), -1000);
        bool opened = false;
        for (int s = 1; s <= 260; ++s) {
            // It leaves the room before the end, and the walls stay lit after it.
            if (eng::Instance* m = w.game().get(mover))
                for (size_t i = 0; i < pieces.size(); ++i)
                    if (covers_middle(*m, *pieces[i])) last_cover[i] = s;
            w.step();
            for (size_t i = 0; i < pieces.size(); ++i) {
                SCOPED_TRACE("step " + std::to_string(s) + ", piece " + std::to_string(i));
                const bool dark = s - last_cover[i] < open_steps;
                EXPECT_EQ(pieces[i]->active, dark ? 0 : 1);
                opened |= dark;
            }
        }
        EXPECT_TRUE(opened);
        EXPECT_EQ(w.game().get(mover), nullptr);
        EXPECT_EQ(last_cover[0], -1000);  // the upper pieces never open
        EXPECT_EQ(last_cover[1], -1000);
        // It went through, not around.
        EXPECT_GT(last_cover[3], 0);
        EXPECT_EQ(last_cover[2], last_cover[3]);
    }
}

TEST(LaserWall, AMoverHeldOnItsMiddleKeepsItDarkWithNoLitStepBetween) {
    // The soldier stands in the lower pieces; a marker under the mover sends it back
    // to its start every step, so it covers the middle for good.
    World w(wall_room(10), wall_kinds);
    w.spawn("trap_laser_bot_line", wall_x, 64);
    eng::Instance* mover = w.spawn("trap_laser_active", wall_x, 48);
    eng::Instance* marker = w.spawn("trap_stop_block", wall_x, 48);
    w.arrive();
    auto* p = static_cast<char_*>(w.one("char"));
    const int hp = p->hp;
    const std::vector<trap_laser*> pieces = wall(w);
    ASSERT_EQ(pieces.size(), 4u);
    for (int s = 0; s < 300; ++s) {
        w.step();
        ASSERT_EQ(pieces[3]->active, 0) << "step " << s;
        ASSERT_EQ(pieces[2]->active, 0) << "step " << s;
    }
    EXPECT_EQ(p->hp, hp);
    EXPECT_NEAR(mover->x, wall_x, 1);

    mover->destroy();
    marker->destroy();
    w.step(open_steps - 1);
    EXPECT_EQ(pieces[3]->active, 0);
    EXPECT_EQ(p->hp, hp);
    w.step();
    EXPECT_EQ(pieces[3]->active, 1);
    EXPECT_EQ(p->hp, hp - 1);
}

TEST(LaserMover, GlidesJumpsBackAtAMarkerAndLeavesWithTheRoom) {
    World w(wall_room(), wall_kinds);
    auto* right = static_cast<trap_laser_active*>(w.spawn("trap_laser_active", 32, 48));
    w.spawn("trap_stop_block", 96, 48);
    auto* left = static_cast<trap_laser_active*>(w.spawn("trap_laser_active_go_back", 300, 16));
    EXPECT_EQ(right->xset, 32);
    EXPECT_EQ(right->yset, 48);
    w.step(10);
    EXPECT_DOUBLE_EQ(right->x, 42);
    EXPECT_DOUBLE_EQ(left->x, 290);
    EXPECT_DOUBLE_EQ(right->y, 48);
    // Its origin reaches the marker's left edge after 64 steps; it starts over.
    double furthest = 0;
    for (int s = 0; s < 200; ++s) {
        w.step();
        furthest = std::max(furthest, right->x);
    }
    EXPECT_LE(furthest, 97);
    EXPECT_GE(right->x, 32);
    const eng::Handle h = left->handle();
    int steps = 0;
    while (w.game().get(h) && steps < 400) {
        w.step();
        ++steps;
    }
    EXPECT_EQ(w.game().get(h), nullptr);
}
