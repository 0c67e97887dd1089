// The spiked-head ambushes: hidden until the soldier comes near one side, shown for
// 30 steps, then a head leaps out, the burst plays once and the ambush is gone.
#include <gtest/gtest.h>

#include <cmath>

#include "game/globals.h"
#include "heads/heads_room.h"

using namespace heads_test;

namespace {

const std::vector<std::string> floor_room{
    "#..............................#", "#..............................#",
    "#..............................#", "#..............................#",
    "#..........P...................#", "################################",
};
constexpr double floor_y = 80;

}  // namespace

TEST(Ambush, OnlyTheSoldierInItsTriggerSetsItOff) {
    enum class At { right_edge, left_edge };
    struct Case {
        const char* name;
        const char* kind;
        At from;       // which edge of his box the offset counts from
        double dx;     // the ambush's x from that edge
        double above;  // the ambush's y this far above his feet' floor
        bool fires;
    };
    const Case cases[] = {
        {"in front: within 32 px of him", "obj_spine_head_trap", At::right_edge, 28, 0, true},
        {"in front: too far", "obj_spine_head_trap", At::right_edge, 36, 0, false},
        {"in front: he is past it", "obj_spine_head_trap", At::left_edge, -20, 0, false},
        {"in front: over his head", "obj_spine_head_trap", At::right_edge, 28, 60, false},
        {"behind: he is 16 to 64 px past it", "obj_spine_head_trap_behide", At::left_edge, -60, 0,
         true},
        {"behind: he stands on it", "obj_spine_head_trap_behide", At::right_edge, -14, 0, false},
        {"behind: he is too far past it", "obj_spine_head_trap_behide", At::left_edge, -68, 0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(floor_room);
        char_& p = ready_soldier(w);
        const eng::Box b = p.bbox();
        const double x = (c.from == At::right_edge ? b.right : b.left) + c.dx;
        eng::Instance* trap = w.spawn(c.kind, x, floor_y - c.above);
        EXPECT_FALSE(trap->visible);
        w.step();
        EXPECT_EQ(trap->visible, c.fires);
        EXPECT_EQ(trap->alarm[0] > 0, c.fires);
        EXPECT_EQ(sounds(w, "s_obj_spine_trap", 51), c.fires ? 1 : 0);
        w.step(60);
        EXPECT_EQ(w.count("obj_spine_head_jump") + w.count("obj_spine_head"), c.fires ? 1 : 0);
    }
}

TEST(Ambush, FiresOnceAHeadLeaps30StepsLaterAndTheBurstPlaysOnce) {
    struct Case {
        const char* kind;
        double dx;  // from his box's right edge
    };
    for (Case c : {Case{"obj_spine_head_trap", 20}, Case{"obj_spine_head_trap_behide", -70}}) {
        SCOPED_TRACE(c.kind);
        World w(floor_room);
        char_& p = ready_soldier(w);
        const double x = std::round(p.bbox().right + c.dx);
        eng::Instance* trap = w.spawn(c.kind, x, floor_y);
        const int depth = trap->depth;
        const eng::Handle h = trap->handle();
        Tally t(w.game(), {"obj_spine_head_jump"});
        w.step();
        ASSERT_TRUE(trap->visible);

        int waited = 0;
        while (w.count("obj_spine_head_jump") == 0 && waited < 100) {
            w.step();
            ++waited;
        }
        EXPECT_EQ(waited, 30);
        eng::Instance* leap = w.one("obj_spine_head_jump");
        ASSERT_NE(leap, nullptr);
        EXPECT_DOUBLE_EQ(leap->x, x + 8);
        EXPECT_NEAR(leap->y, floor_y, 8);  // it has just set off
        EXPECT_EQ(leap->depth, depth + 1);
        ASSERT_TRUE(sprite_is(*trap, "spr_spin_head_effect"));

        // The burst's length is the art's: its frames at its speed.
        const eng::Sprite* burst = w.game().sprites().find("spr_spin_head_effect");
        ASSERT_NE(burst, nullptr);
        ASSERT_GE(burst->frame_count(), 3);
        const int burst_steps = static_cast<int>(std::ceil(burst->frame_count() / burst->speed));
        int shown = 0;
        while (exists(w, h) && shown < 200) {
            w.step();
            t.look();
            ++shown;
        }
        EXPECT_NEAR(shown, burst_steps, 1);
        // The soldier is still in its trigger; nothing more comes out of the ground.
        for (int s = 0; s < 120; ++s) {
            w.step();
            t.look();
        }
        EXPECT_EQ(t.made("obj_spine_head_jump"), 1);
        EXPECT_EQ(sounds(w, "s_obj_spine_trap", 51), 1);
    }
}

TEST(Ambush, ItsCountdownWaitsWhileTheGameIsPaused) {
    World w(floor_room);
    char_& p = ready_soldier(w);
    eng::Instance* trap = w.spawn("obj_spine_head_trap", std::round(p.bbox().right + 20), floor_y);
    w.step();
    ASSERT_TRUE(trap->visible);
    global.c_gamepause = 1;
    w.step(50);
    EXPECT_FALSE(trap->active());
    EXPECT_EQ(w.count("obj_spine_head_jump"), 0);

    global.c_gamepause = 0;
    w.game().activate_all();
    int waited = 0;
    while (w.count("obj_spine_head_jump") == 0 && waited < 100) {
        w.step();
        ++waited;
    }
    EXPECT_NEAR(waited, 30, 1);
}
