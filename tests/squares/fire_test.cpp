// The standing fire: one depth in front, burning for good, drawn again over everything.
#include <gtest/gtest.h>

#include "squares_room.h"

namespace {

using squares_test::Game;

TEST(Fire, BurnsForGoodOneDepthInFront) {
    Game g;
    g.load({{"trap_fire1", 64, 64}});
    eng::Instance* fire = g.exactly("trap_fire1").at(0);
    EXPECT_EQ(fire->depth, -1);
    const int frames = g.frames_of("spr_trap_fire1");
    ASSERT_GT(frames, 1);
    // Over many loops of its sheet it keeps showing every frame.
    std::vector<int> seen(frames, 0);
    for (int i = 0; i < 600; ++i) {
        g.tg.step();
        ++seen.at(fire->frame());
    }
    for (int f = 0; f < frames; ++f) EXPECT_GT(seen[f], 10) << "frame " << f;
}

TEST(Fire, IsDrawnAgainAfterEverythingInFrontOfIt) {
    Game g;
    // A tile far in front of the fire, over the same place.
    g.load({{"trap_fire1", 64, 64}, {"block", 64, 64}});
    g.exactly("block").at(0)->depth = -500;
    g.tg.renderer().clear_calls();
    g.tg.step();
    std::vector<std::string> order;
    for (const auto& call : g.tg.renderer().calls())
        if (call.x == 64 && call.y == 64 && call.what.rfind("sprite:", 0) == 0)
            order.push_back(call.what.substr(0, call.what.rfind(':')));
    EXPECT_EQ(order, (std::vector<std::string>{"sprite:spr_trap_fire1", "sprite:spr_block",
                                               "sprite:spr_trap_fire1"}));
}

}  // namespace
