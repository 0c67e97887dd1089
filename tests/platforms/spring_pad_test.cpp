// The spring pad: it throws a player who lands on it, and only him.
#include <gtest/gtest.h>

#include <cmath>

#include "game/globals.h"
#include "game/level/platforms/trap_swing_loxo.h"
#include "platforms/platform_room.h"

namespace {

using platform_test::World;

constexpr int key_d = 68;  // walk right

// The pad sits in the floor at x 96, its top level with the ground's.
const std::vector<std::string> pad_rows = {
    "..............", "..............", "..............", "..............",
    "..............", ".P............", "######L#######", "##############",
};

struct Pad {
    World w{pad_rows, {{'L', "trap_swing_loxo"}}};
    trap_swing_loxo& pad = static_cast<trap_swing_loxo&>(w.one("trap_swing_loxo"));
    char_& soldier() { return w.player(); }
    /** Steps of one bounce, from the sprite index. */
    int bounce_steps() const {
        const eng::Sprite& s = *pad.sprite;
        return static_cast<int>(std::ceil(s.frame_count() / s.speed));
    }
    /** Drops him from height px above the pad's top; true when he is thrown by the landing. */
    bool drop_from(double height) {
        w.put_player(pad.x + 8, pad.y - height);
        for (int step = 0; step < 60; ++step) {
            w.step();
            if (soldier().body->vy() < -3) return true;
        }
        return false;
    }
};

TEST(SpringPad, ItsBounceLengthComesFromTheSpriteIndex) {
    Pad p;
    const eng::Sprite* s = p.w.game().sprites().find("spr_trap_swing_loxo");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(p.pad.sprite, s);
    EXPECT_GE(s->frame_count(), 2);
    EXPECT_GT(s->speed, 0);
    EXPECT_TRUE(p.pad.at_rest());
    EXPECT_EQ(p.pad.frame(), 0);
}

TEST(SpringPad, ThrowsAPlayerWhoLandsOnItAndPlaysItsBounce) {
    for (double height : {6.0, 24.0, 48.0}) {
        SCOPED_TRACE(height);
        Pad p;
        p.w.arrive();
        ASSERT_TRUE(p.drop_from(height)) << "a landing is a throw";
        EXPECT_EQ(p.soldier().phy_joint, 0) << "the pad takes his riding joint";
        EXPECT_FALSE(p.pad.at_rest());
        EXPECT_EQ(p.w.sounds("s_trap_spring"), 1);
        // well above a jump's 50 px
        double top = p.soldier().y;
        for (int step = 0; step < 60; ++step) {
            p.w.step();
            top = std::min(top, p.soldier().y);
        }
        EXPECT_LT(top, p.pad.y - 60);
    }
}

TEST(SpringPad, DoesNotThrowAPlayerWhoWalksOrRestsOnIt) {
    struct Case {
        const char* name;
        // before each step while he is on the pad: what the world does to him
        double nudge_down;  // a downward speed he is given, px per step
    };
    const Case cases[] = {
        {"walks onto it from the ground beside it", 0},
        {"stands on it with the contact's jitter of a step's gravity", 1.0 / 6.0},
        {"stands on it with twice that", 1.0 / 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pad p;
        p.w.arrive();
        p.w.put_player(p.pad.x - 24, p.pad.y);
        p.w.hold(key_d);
        bool on_pad = false;
        int joint = 0, joint_changes = 0;
        for (int step = 0; step < 120; ++step) {
            char_& s = p.soldier();
            if (on_pad && c.nudge_down > 0) s.body->set_velocity(0, c.nudge_down);
            p.w.step();
            const bool now_on_pad = s.x >= p.pad.x + 2 && s.x <= p.pad.x + 14;
            if (now_on_pad && !on_pad) {
                // stop on its middle
                p.w.release(key_d);
                joint = s.phy_joint;
            }
            on_pad = on_pad || now_on_pad;
            if (on_pad && s.phy_joint != joint) ++joint_changes;
            ASSERT_GE(s.y, p.pad.y - 1) << "thrown at step " << step;
        }
        ASSERT_TRUE(on_pad);
        EXPECT_TRUE(p.pad.at_rest());
        EXPECT_EQ(p.w.sounds("s_trap_spring"), 0);
        EXPECT_NE(joint, 0) << "he rides the pad like any ground";
        EXPECT_EQ(joint_changes, 0) << "his riding joint is left alone";
        EXPECT_NE(p.w.game().get(global.block_backtrack), &p.pad) << "never safe ground";
    }
}

TEST(SpringPad, IgnoresHimUntilItsBounceHasEnded) {
    Pad p;
    p.w.arrive();
    ASSERT_TRUE(p.drop_from(24));
    const int bounce = p.bounce_steps();
    // Landing again while it still plays: the pad lets him stand.
    p.w.put_player(p.pad.x + 8, p.pad.y - 1);
    p.soldier().body->set_velocity(0, 2);
    int steps = 1;
    for (; steps < bounce - 1 && !p.pad.at_rest(); ++steps) {
        p.w.step();
        ASSERT_GT(p.soldier().body->vy(), -1) << "thrown during the bounce, step " << steps;
    }
    EXPECT_EQ(p.w.sounds("s_trap_spring"), 1);
    // The bounce ends on frame 0, at rest; the next landing throws again.
    for (int k = 0; k < 4 && !p.pad.at_rest(); ++k) p.w.step();
    ASSERT_TRUE(p.pad.at_rest());
    EXPECT_EQ(p.pad.frame(), 0);
    ASSERT_TRUE(p.drop_from(24));
    EXPECT_EQ(p.w.sounds("s_trap_spring"), 2);
}

TEST(SpringPad, ThrowsAsHighWhetherItWasPlacedBeforeOrAfterTheSoldier) {
    // Rooms place in reading order: a pad in a row above him is made before him.
    const std::vector<std::vector<std::string>> rooms = {
        {"..............", ".P............", "######L#######", "##############"},
        {"..............", "......L.......", "..............", ".P............", "##############"},
    };
    double heights[2] = {0, 0};
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        World w(rooms[r], {{'L', "trap_swing_loxo"}});
        w.arrive();
        eng::Instance& pad = w.one("trap_swing_loxo");
        w.put_player(pad.x + 8, pad.y - 24);
        double top = pad.y;
        // up to the top of the throw, before he comes down on the pad again
        for (int step = 0; step < 45; ++step) {
            w.step();
            top = std::min(top, w.player().y);
        }
        ASSERT_EQ(w.sounds("s_trap_spring"), 1);
        heights[r] = pad.y - top;
    }
    EXPECT_GT(heights[0], 60);
    EXPECT_NEAR(heights[0], heights[1], 1) << "his ride must not hold him to the pad it left";
}

}  // namespace
