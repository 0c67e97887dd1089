// The soldier on a swinging platform: he rides it through his friction joint, and a
// fall into water puts him back on it wherever it has swung to.
#include <gtest/gtest.h>

#include <cmath>

#include "game/globals.h"
#include "game/level/swings/trap_swing_block.h"
#include "game/player/char_.h"
#include "support/test_game.h"
#include "swings/swing_room.h"

namespace {

using swings_test::only;
using swings_test::room;

struct Ride {
    Ride() : tg(test::TestGame::Real{}) {
        global = Globals{};
        tg.load_room(room(
            {{"trap_swing_center", 100, 40}, {"trap_swing_block", 116, 130}, {"char", 120, 130}}));
        platform = static_cast<trap_swing_block*>(only(tg.game(), "trap_swing_block"));
        soldier = tg->first<char_>();
        for (int i = 0; i < 300 && global.c_controll == 0; ++i) tg.step();
    }
    test::TestGame tg;
    trap_swing_block* platform = nullptr;
    char_* soldier = nullptr;
};

TEST(SwingRiding, TheSoldierStaysOnTheSwingingPlatformThroughWholeSwings) {
    Ride r;
    ASSERT_NE(r.platform, nullptr);
    ASSERT_NE(r.soldier, nullptr);
    ASSERT_EQ(global.c_controll, 1);
    const double offset = r.soldier->x - r.platform->x;
    double left = r.platform->x, right = r.platform->x;
    int riding = 0;
    const int steps = 2 * 172;
    for (int n = 0; n < steps; ++n) {
        r.tg.step();
        left = std::min(left, r.platform->x);
        right = std::max(right, r.platform->x);
        // At each bound the plank turns from rising to falling at once, so he lifts off
        // it for a few steps and lands again.
        EXPECT_NEAR(r.soldier->y, r.platform->y, 3) << "step " << n;
        EXPECT_NEAR(r.soldier->x - r.platform->x, offset, 2.0) << "step " << n;
        if (r.soldier->phy_joint != 0) ++riding;
    }
    EXPECT_GT(riding, steps * 9 / 10);
    EXPECT_NE(r.soldier->phy_joint, 0);
    // It really swung under him, far both ways.
    EXPECT_LT(left, 116 - 30);
    EXPECT_GT(right, 116 + 30);
}

TEST(SwingRiding, AFallIntoWaterPutsHimBackOnThePlatformWhereItHasSwungTo) {
    Ride r;
    ASSERT_NE(r.soldier, nullptr);
    r.tg.step(20);
    ASSERT_EQ(r.tg->get(global.block_backtrack), r.platform);
    r.soldier->hp = 3;
    r.soldier->body->set_position(400, 240);
    r.soldier->body->set_velocity(1.5, 2.5);
    r.soldier->x = 400;
    r.soldier->y = 240;
    eng::Instance* water = r.tg->create("watter", 0, 0);
    ASSERT_NE(water, nullptr);
    const eng::Box wb = water->bbox();
    water->x += 400 - (wb.left + wb.right) / 2;
    water->y += 240 - (wb.top + wb.bottom) / 2;
    r.tg->collision().update(*water);
    r.tg.step();
    ASSERT_EQ(swings_test::named(r.tg.game(), "blacktrack_setview").size(), 1u);
    for (int n = 0; n < 50; ++n) {
        r.tg.step();
        // Held where the platform's body is, as it swings on.
        EXPECT_NEAR(r.soldier->x, r.platform->body->x(), 1.5) << "step " << n;
        EXPECT_NEAR(r.soldier->y, r.platform->body->y(), 1.5) << "step " << n;
    }
}

}  // namespace
