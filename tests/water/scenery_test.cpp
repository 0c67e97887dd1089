// Scenery: the bush's depth and the sign's play-rest cycle, in both advert settings.
#include <gtest/gtest.h>

#include "game/level/water/object276.h"
#include "game/level/water/object277.h"
#include "water_fixture.h"

namespace {

TEST(Scenery, BushSitsOneDepthBehind) {
    water_test::Game g;
    g.load(water_test::room(320, 160, {{"object276", 50, 100}}));
    EXPECT_EQ(g.tg->first<object276>()->depth, 1);
}

TEST(Scenery, SignPlaysOnceThenRestsOnItsFirstFrame) {
    struct Case {
        int ads;
        const char* sprite;
    };
    for (const Case& c : std::vector<Case>{{1, "spr_object277"}, {0, "pellwick_text"}}) {
        SCOPED_TRACE(c.sprite);
        water_test::Game g;
        g.tg.load_room(water_test::room(320, 160, {}));
        global.ads = c.ads;
        object277* sign = g.tg->create<object277>(100, 100);
        ASSERT_EQ(sign->sprite->name, c.sprite);
        const int frames = sign->sprite->frame_count();
        ASSERT_GT(frames, 1);

        // One pass through the frames, then the rest.
        int moving = 0;
        int rested = 0;
        for (int i = 0; i < frames + 199; ++i) {
            g.tg.step();
            if (sign->image_speed != 0)
                ++moving;
            else if (sign->frame() == 0)
                ++rested;
        }
        EXPECT_EQ(moving, frames - 1);
        EXPECT_EQ(rested, 200);
        EXPECT_EQ(sign->frame(), 0);
        g.tg.step();  // the rest is over: it plays again
        EXPECT_NE(sign->image_speed, 0);
        EXPECT_EQ(sign->frame(), 1);
    }
}

}  // namespace
