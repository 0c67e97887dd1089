// The wall cannons: their timers by kind, the shell each puts out and where, the launch
// bang only strictly inside the view, and the pause holding their timers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/enemy_room.h"
#include "game/enemies/cannons/wall_canon.h"
#include "game/globals.h"

using enemy_test::World;

namespace {

// A wide hall with no soldier: nothing but the cannon's own timer acts.
const std::vector<std::string> hall{
    "#..............................#", "#..............................#",
    "#..............................#", "#..............................#",
    "#..............................#", "################################",
};

/** Steps from a firing start to its shell, from the recoil's length in the sprite index. */
int recoil_steps(World& w, const std::string& sprite) {
    const eng::Sprite* s = w.game().sprites().find(sprite);
    if (!s) throw std::runtime_error("no sprite " + sprite);
    return static_cast<int>(std::lround(s->frame_count() / (wall_canon::firing_speed * s->speed)));
}

int bangs(World& w) {
    int n = 0;
    for (const eng::SoundCall& c : w.game().audio().calls())
        if (c.name == "s_copter") n += c.priority == 50 ? 1 : 1000;
    return n;
}

}  // namespace

TEST(WallCanon, TheRecoilsLastLongEnoughToSeeAndStopOnTheirFirstFrame) {
    World w(hall);
    for (const char* s : {"spr_wall_canon", "spr_wall_canon1"}) {
        SCOPED_TRACE(s);
        EXPECT_GE(w.game().sprites().find(s)->frame_count(), 3);
        EXPECT_GE(recoil_steps(w, s), 6);
    }
    eng::Instance* c = w.spawn("wall_canon_R", 160, 40);
    EXPECT_EQ(c->depth, wall_canon::depth_placed);
    w.step(200);
    EXPECT_EQ(c->image_speed, 0);
    EXPECT_EQ(c->frame(), 0);
}

TEST(WallCanon, EachKindFiresFirstAfterItsDelayThenAtItsRepeatAndPutsOutItsShell) {
    struct Case {
        const char* kind;
        int first, repeat;
        const char* shell;
        double dx;    // where the shell appears, from the cannon
        double roll;  // the trap shell's starting horizontal speed
    };
    const Case cases[] = {
        {"wall_canon_R", 50, 100, "wall_canon_bullet_r", 0, 0},
        {"wall_canon_L", 100, 100, "wall_canon_bullet_L", 0, 0},
        {"wall_canon_L_jump_on", 80, 80, "wall_canon_bullet_L", 0, 0},
        {"wall_canon_Ldelay200", 200, 200, "wall_canon_bullet_L", 0, 0},
        {"wall_canon_Ldelay300", 300, 300, "wall_canon_bullet_L", 0, 0},
        // The jump-on cannons firing right keep 100 whatever their time.
        {"wall_canon_R_jump_on", 40, 100, "wall_canon_bullet_r", 0, 0},
        {"wall_canon_R_jump_on_60_", 30, 100, "wall_canon_bullet_r", 0, 0},
        {"wall_canon_R1", 50, 100, "obj_canon_trap_bullet", 8, 1},
        {"wall_canon_L1", 100, 100, "obj_canon_trap_bullet", -8, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        World w(hall);
        auto* cannon = static_cast<wall_canon*>(w.spawn(c.kind, 256, 24));
        const int recoil = recoil_steps(w, cannon->sprite->name);
        std::vector<int> starts, shells;
        enemy_test::Tally t(w.game(), {c.shell});
        double last_speed = 0;
        const int span = c.first + 2 * c.repeat + recoil + 1;
        for (int step = 1; step <= span; ++step) {
            const int before = t.made(c.shell);
            w.step();
            t.look();
            if (cannon->image_speed != 0 && last_speed == 0) starts.push_back(step);
            last_speed = cannon->image_speed;
            if (t.made(c.shell) == before) continue;
            shells.push_back(step);
            // The one just made, as it was put out.
            eng::Instance* shell = w.all(c.shell).back();
            EXPECT_EQ(shell->depth, wall_canon::shell_depth);
            EXPECT_NEAR(shell->x, 256 + c.dx, 1e-6);
            EXPECT_NEAR(shell->y, 24, 1.5);
            if (c.roll != 0) {
                EXPECT_NEAR(shell->body->vx(), c.roll, 1e-6);
            }
        }
        const std::vector<int> want{c.first, c.first + c.repeat, c.first + 2 * c.repeat};
        EXPECT_EQ(starts, want);
        ASSERT_EQ(shells.size(), 3u);
        // The frame that starts the recoil plays its first step of it.
        for (size_t i = 0; i < shells.size(); ++i) EXPECT_EQ(shells[i], starts[i] + recoil - 1);
    }
}

TEST(WallCanon, BangsOnlyStrictlyInsideTheViewAndNeverForTheDroppers) {
    struct Case {
        const char* name;
        const char* kind;
        double dx, dy;  // from the view's top-left corner, in view sizes
        bool sfx;
        int bangs;
    };
    const Case cases[] = {
        {"right-hand cannon inside", "wall_canon_R", 0.5, 0.5, true, 1},
        {"left-hand cannon inside", "wall_canon_L", 0.5, 0.5, true, 1},
        {"on the view's left edge", "wall_canon_R", 0, 0.5, true, 0},
        {"on the view's right edge", "wall_canon_R", 1, 0.5, true, 0},
        {"on the view's top edge", "wall_canon_R", 0.5, 0, true, 0},
        {"on the view's bottom edge", "wall_canon_R", 0.5, 1, true, 0},
        {"past the view", "wall_canon_L", 1.1, 0.5, true, 0},
        {"sound off", "wall_canon_R", 0.5, 0.5, false, 0},
        {"right-hand dropper", "wall_canon_R1", 0.5, 0.5, true, 0},
        {"left-hand dropper", "wall_canon_L1", 0.5, 0.5, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(hall);
        global.sfx = c.sfx ? 1 : 0;
        eng::View& v = w.game().view();
        v.x = 20;
        v.y = 4;
        eng::Instance* cannon = w.spawn(c.kind, v.x + c.dx * v.width, v.y + c.dy * v.height);
        // Up to the first shell and no further.
        const int first = static_cast<wall_canon*>(cannon)->params().first;
        w.step(first + recoil_steps(w, cannon->sprite->name) - 1);
        ASSERT_EQ(v.x, 20) << "nothing moves this view";
        EXPECT_EQ(bangs(w), c.bangs);
    }
}

TEST(WallCanon, APauseHoldsItsTimerAndItsRecoil) {
    struct Case {
        const char* name;
        int before_pause;  // unpaused steps before the pause
        // The step that pauses it still counts its alarm down before it freezes, but
        // freezes it before that step's frame of the recoil.
        bool pausing_step_counts;
    };
    const Case cases[] = {{"waiting", 20, true}, {"mid-recoil", 52, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(hall);
        eng::Instance* cannon = w.spawn("wall_canon_R", 160, 24);
        const int recoil = recoil_steps(w, "spr_wall_canon");
        enemy_test::Tally t(w.game(), {"wall_canon_bullet_r"});
        w.step(c.before_pause);
        const double frame_at_pause = cannon->image_index;
        global.c_gamepause = 1;
        w.step(300);
        t.look();
        EXPECT_FALSE(cannon->active());
        EXPECT_EQ(t.made("wall_canon_bullet_r"), 0);
        global.c_gamepause = 0;
        w.game().activate_all();
        EXPECT_EQ(cannon->image_index, frame_at_pause);
        int resumed = 0;
        while (t.made("wall_canon_bullet_r") == 0 && resumed < 400) {
            w.step();
            t.look();
            ++resumed;
        }
        const int unpaused = c.before_pause + (c.pausing_step_counts ? 1 : 0) + resumed;
        EXPECT_EQ(unpaused, 50 + recoil - 1);
    }
}
