// The first levels' water and coins: every pool fills its pit to the bottom of the
// room under a reflection, and every coin lands on ground rather than in water.
#include <gtest/gtest.h>

#include "game/level/coins/obj_coin5.h"
#include "game/level/water/watter.h"
#include "game/level/water/watter1.h"
#include "game/level/water/watter_blast_effect.h"
#include "support/test_game.h"

namespace {

// Loads rooms by name and checks the water and coins placed in them against the room's collision
// shapes. The suite's parameter is the room name, and both tests build a fresh game from it, so no
// state passes between rooms or tests. One test reads the room as loaded, without a step; the
// other lets 180 steps pass and compares the coins before and after.
class Pools : public testing::TestWithParam<const char*> {};

TEST_P(Pools, FillTheirPitsUnderAReflection) {
    test::TestGame tg(test::TestGame::Real{});
    tg.load_room(GetParam());
    eng::Game& g = tg.game();
    const eng::KindInfo& ground = *g.registry().find("block");
    auto pools = g.all<watter>();
    ASSERT_FALSE(pools.empty());
    auto strips = g.all<watter1>();
    for (watter* w : pools) {
        SCOPED_TRACE(w->x);
        EXPECT_GE(w->y + 64, g.room_height()) << "sky shows under the water";
        EXPECT_EQ(g.collision().point(w->x + 8, w->y + 8, ground, false, nullptr), nullptr)
            << "water inside the ground";
        bool mirrored = false;
        for (watter1* s : strips) {
            eng::Box b = s->bbox();
            // The strip's y must equal the tile's line exactly, and one strip has to span all 16
            // px of the tile; two strips covering half each would not count.
            mirrored = mirrored || (s->y == w->y && b.left <= w->x && w->x + 16 <= b.right);
        }
        EXPECT_TRUE(mirrored) << "no reflection over this tile";
    }
}

TEST_P(Pools, CoinsLandOnGround) {
    test::TestGame tg(test::TestGame::Real{});
    tg.load_room(GetParam());
    eng::Game& g = tg.game();
    const int placed = g.count<obj_coin5>();
    // A room without coins would otherwise pass the checks below with nothing tested.
    ASSERT_GT(placed, 0);
    tg.step(180);
    EXPECT_EQ(g.count<obj_coin5>(), placed);
    EXPECT_EQ(g.count<watter_blast_effect>(), 0);
    const eng::KindInfo& ground = *g.registry().find("block");
    for (obj_coin5* c : g.all<obj_coin5>())
        EXPECT_NE(g.collision().point(c->x, c->y + 8, ground, false, nullptr), nullptr)
            << "coin at " << c->x << " floats";
}

INSTANTIATE_TEST_SUITE_P(First, Pools, testing::Values("Level_0", "Level_01"));

}  // namespace
