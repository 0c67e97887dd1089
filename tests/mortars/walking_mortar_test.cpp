// The walking mortar: the box ahead that sets off a volley, three shells a loop of the
// firing sheet apart, each pushed toward the soldier with a limit, the cooling patrol
// that neither fires nor turns, the turn on a shot, and a soldier who is gone.
#include <gtest/gtest.h>

#include "enemies/still_soldier.h"
#include "game/enemies/mortars/lobbed_shell.h"
#include "game/enemies/mortars/obj_canon_fire.h"
#include "mortars/mortar_room.h"

using enemy_test::Tally;
using enemy_test::World;
using namespace mortar_test;

namespace {

using Mode = obj_canon_fire::Mode;

// A hall with no soldier of its own: a still one stands where each test puts him, hurt
// for good so that a shell never runs the hurt routine on him.
struct Hall {
    World w{hall(-1), {}, enemy_test::register_still_soldiers};
    char_* s = nullptr;
    obj_canon_fire* m = nullptr;

    explicit Hall(double mortar_x, double soldier_dx) {
        m = static_cast<obj_canon_fire*>(w.spawn("obj_canon_fire", mortar_x, hall_floor));
        s = static_cast<char_*>(w.spawn("test_still_soldier", mortar_x + soldier_dx, hall_floor));
        s->set_sprite("c1run");
        s->hit = 1;
    }
    /** Keeps the soldier dx from the mortar while it steps. */
    void step_with(double dx, int n = 1) {
        for (int i = 0; i < n; ++i) {
            place(*s, m->x + dx, s->y);
            w.step();
        }
    }
};

}  // namespace

TEST(WalkingMortar, FiresThreeShellsALoopApartThenPatrolsLongBeforeTheNextVolley) {
    Hall h(160, 40);
    const int loop = sheet_steps(h.w, obj_canon_fire::fire_sprite);
    ASSERT_GT(loop, 1);
    Tally t(h.w.game(), {"obj_canon_fire_bullet"});
    std::vector<int> shells_at;
    int volley_at = -1, second_volley_at = -1;
    double x_at_third = 0;
    for (int i = 0; i < 800 && second_volley_at < 0; ++i) {
        const Mode before = h.m->mode();
        const int made = t.made("obj_canon_fire_bullet");
        h.step_with(40);
        t.look();
        if (before != Mode::volley && h.m->mode() == Mode::volley) {
            if (volley_at < 0)
                volley_at = i;
            else
                second_volley_at = i;
        }
        if (t.made("obj_canon_fire_bullet") > made) {
            shells_at.push_back(i);
            if (shells_at.size() == 3) {
                x_at_third = h.m->x;
                EXPECT_EQ(h.m->mode(), Mode::cooling);
                EXPECT_TRUE(sprite_is(*h.m, obj_canon_fire::run_sprite));
            }
        }
        if (h.m->mode() == Mode::volley) {
            EXPECT_NEAR(h.m->body->vx(), 0, 1e-6) << "it stands while it fires";
            EXPECT_TRUE(sprite_is(*h.m, obj_canon_fire::fire_sprite));
        }
        if (shells_at.size() == 3 && i == shells_at[2] + 60) {
            EXPECT_GT(h.m->x - x_at_third, 20) << "it patrols while it cools";
        }
    }
    ASSERT_EQ(volley_at, 0) << "the soldier 40 px ahead sets it off at once";
    EXPECT_EQ(plays(h.w, "s_copter"), std::vector<int>(3, 50)) << "a launch sound a shell";
    ASSERT_GE(shells_at.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(shells_at[k] - volley_at, (k + 1) * loop, 1) << k;
    ASSERT_GE(second_volley_at, 0);
    EXPECT_NEAR(second_volley_at - shells_at[2], obj_canon_fire::cooling_steps, 2);
    EXPECT_EQ(shells_at.size(), 3u) << "no shell while it cools";
}

TEST(WalkingMortar, TurnsAtWallsAndTwoPixelsShortOfALedge) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        double left, right;  // where its box must turn: ground ends or a wall stands
        double short_of;     // how far short of that its box turns at most
    };
    const Case cases[] = {
        {"a platform with ledges",
         {"................", "................", "....######......", "................",
          "................"},
         64,
         160,
         0.75},
        {"a floor between walls",
         {"#..............#", "#..............#", "################"},
         16,
         240,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(c.rows);
        // Both stand on ground whose top is at y = 32.
        auto* m = static_cast<obj_canon_fire*>(w.spawn("obj_canon_fire", 112, 32));
        w.settle(*m);
        const double y0 = m->y;
        double lo = 1e9, hi = -1e9;
        int turns = 0;
        double last = m->speed;
        for (int i = 0; i < 1200; ++i) {
            w.step();
            lo = std::min(lo, m->bbox().left);
            hi = std::max(hi, m->bbox().right);
            if (m->speed != last) ++turns;
            last = m->speed;
            ASSERT_NEAR(m->y, y0, 0.5) << "it never falls, step " << i;
        }
        EXPECT_GE(turns, 2);
        EXPECT_GE(lo, c.left - 0.5);
        EXPECT_LE(hi, c.right + 0.5);
        if (c.short_of > 0) {
            EXPECT_LT(hi, c.right - c.short_of) << "its probe reaches 2 px past its box";
            EXPECT_GT(lo, c.left + c.short_of);
        } else {
            EXPECT_GT(hi, c.right - 1) << "it walks right up to the wall";
            EXPECT_LT(lo, c.left + 1);
        }
    }
}

TEST(WalkingMortar, PushesEachShellTowardTheSoldierUpToTheLimit) {
    struct Case {
        double dx;  // the soldier from the shell as it leaves
        double push;
    };
    const Case cases[] = {
        {0, 0}, {64, 150}, {-64, -150}, {112, 262.5}, {200, 262.5}, {-200, -262.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("soldier at " + std::to_string(c.dx));
        Hall h(240, 40);
        h.w.step();
        ASSERT_EQ(h.m->mode(), Mode::volley);
        // High up, over the top of the shell's arc: only his x counts.
        place(*h.s, h.s->x, 12);
        eng::Instance* shell = nullptr;
        for (int i = 0; i < 200 && !shell; ++i) {
            h.step_with(c.dx);
            shell = newest(h.w, "obj_canon_fire_bullet");
        }
        ASSERT_NE(shell, nullptr);
        EXPECT_DOUBLE_EQ(shell->x, h.m->x);
        EXPECT_DOUBLE_EQ(shell->y, h.m->y - obj_canon_fire::muzzle_height);
        EXPECT_EQ(shell->depth, h.m->depth - 1);
        const eng::Handle sh = shell->handle();
        h.step_with(c.dx);
        ASSERT_TRUE(exists(h.w, sh));
        EXPECT_NEAR(push_of(*shell), c.push, 0.05);
    }
}

TEST(WalkingMortar, TurnsOnAShotFromBehindAndFiresOnlyWithinItsReach) {
    struct Case {
        const char* name;
        double behind;  // px behind it
        bool shot;
        bool turns, fires;
    };
    const Case cases[] = {
        {"shot, soldier near behind", 50, true, true, true},
        {"shot, soldier far behind", 150, true, true, false},
        {"not shot: it never looks back", 50, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hall h(240, -c.behind);
        h.step_with(-c.behind, 5);
        ASSERT_EQ(h.m->mode(), Mode::ready);
        ASSERT_EQ(h.m->image_xscale, 1);
        if (c.shot) h.m->hit = 1;
        h.w.step();
        EXPECT_EQ(h.m->image_xscale, c.turns ? -1 : 1);
        if (c.turns) {
            EXPECT_DOUBLE_EQ(h.m->speed, -obj_canon_fire::walk_speed);
        }
        const double where = h.s->x;
        bool fired = false;
        for (int i = 0; i < 30; ++i) {
            place(*h.s, where, h.s->y);
            h.w.step();
            fired = fired || h.m->mode() == Mode::volley;
        }
        EXPECT_EQ(fired, c.fires);
    }
}

TEST(WalkingMortar, AfterAVolleyAShotFromBehindTurnsItOnlyOnceItHasCooled) {
    Hall h(160, 40);
    Tally t(h.w.game(), {"obj_canon_fire_bullet"});
    for (int i = 0; i < 400 && t.made("obj_canon_fire_bullet") < 3; ++i) {
        h.step_with(40);
        t.look();
    }
    ASSERT_EQ(h.m->mode(), Mode::cooling);
    // Shot again and again from 50 px behind while it cools.
    int steps = 0;
    for (; h.m->mode() == Mode::cooling && steps < 300; ++steps) {
        if (steps % 10 == 0) h.m->hit = 1;
        h.step_with(-50 * h.m->image_xscale);
        ASSERT_EQ(h.m->image_xscale, 1) << "no turn while cooling, step " << steps;
    }
    EXPECT_NEAR(steps, obj_canon_fire::cooling_steps, 2);
    const double behind = h.m->x - 50;
    place(*h.s, behind, h.s->y);
    h.m->hit = 1;
    h.w.step();
    EXPECT_EQ(h.m->image_xscale, -1);
    h.w.step();
    EXPECT_EQ(h.m->mode(), Mode::volley) << "turned, it has him in its box";
}

TEST(WalkingMortar, ASoldierWhoIsGoneIsNeitherAimedAtNorTurnedTo) {
    struct Case {
        const char* name;
        double x, hp;
    };
    const Case cases[] = {
        {"dead, waiting outside the room", -99, 0},
        {"out of hearts in the room", 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hall h(240, 40);
        h.w.step();
        ASSERT_EQ(h.m->mode(), Mode::volley);
        place(*h.s, c.x, hall_floor);
        h.s->hp = static_cast<int>(c.hp);
        h.m->hit = 1;
        h.w.step();
        EXPECT_EQ(h.m->image_xscale, 1) << "no turn toward him";
        eng::Instance* shell = nullptr;
        for (int i = 0; i < 200 && !shell; ++i) {
            h.w.step();
            shell = newest(h.w, "obj_canon_fire_bullet");
        }
        ASSERT_NE(shell, nullptr) << "the volley under way goes on";
        const eng::Handle sh = shell->handle();
        h.w.step();
        ASSERT_TRUE(exists(h.w, sh));
        EXPECT_NEAR(push_of(*shell), lobbed_shell::push_for(obj_canon_fire::blind_range), 0.05)
            << "a short lob ahead";
    }
    // Nor does one who is gone set a volley off, even close to the mortar at the room's edge.
    Hall h(20, 40);
    place(*h.s, -99, hall_floor);
    h.s->hp = 0;
    h.m->image_xscale = -1;
    h.m->speed = -obj_canon_fire::walk_speed;
    h.w.step(30);
    EXPECT_EQ(h.m->mode(), Mode::ready);
}
