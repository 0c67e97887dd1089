// The two guns: their sight lines, their counts, their volleys and what the shots do.
#include <gtest/gtest.h>

#include "game/globals.h"
#include "tank/tank_room.h"

using tank_test::Arena;
using tank_test::World;

namespace {

// The tank at x = 360 on the floor at y = 112; a ledge whose top is at y = 80 lifts the
// soldier into the head gun's line (y = 73); the wall at the left is far away.
const std::vector<std::string> arena = {
    "..............................", "..............................",
    "..............................", ".P............................",
    "##............................", "##...........##...............",
    "##....................T.......", "###########################...",
};

struct Counts {
    int head, cannon;
};

/** The two counts after n frames with the soldier held at (x, y). */
Counts counts_after(World& w, double x, double y, int n) {
    for (int i = 0; i < n; ++i) {
        w.put_player(x, y);
        w.step();
    }
    return {w.head_gun()->count, w.cannon()->count};
}

}  // namespace

TEST(TankGuns, EachCountsOnlyTheFramesOfTheSoldierInItsOwnLine) {
    struct Case {
        const char* where;
        double dx, y;  // the soldier's feet, from the tank's x
        bool crew;     // the crew aboard
        bool head, cannon;
    };
    const Case cases[] = {
        {"on the floor ahead", -100, 112, true, false, true},
        {"on the ledge ahead", -128, 80, true, true, false},
        {"on the floor at the line's far end", -204, 112, true, false, true},
        {"on the floor past the line's far end", -206, 112, true, false, false},
        {"on the floor inside its near end", -14, 112, true, false, false},
        {"on the floor behind it", 60, 112, true, false, false},
        {"high above both lines", -100, 40, true, false, false},
        {"on the floor ahead, no crew aboard", -100, 112, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        World w(arena);
        w.arrive();
        w.wake();
        w.player()->hp = w.player()->hpmax = 100;  // the hull may touch him
        if (!c.crew) {
            w.crew()->flip = 1;  // knocked off: no crew until it is back
            w.step(2);
            ASSERT_EQ(w.crew(), nullptr);
        }
        const double tx = w.tank()->x;
        const Counts got = counts_after(w, tx + c.dx, c.y, 10);
        EXPECT_EQ(got.head, c.head ? 10 : 0);
        EXPECT_EQ(got.cannon, c.cannon ? 10 : 0);
    }
}

TEST(TankGuns, NothingCountsBeforeTheTankIsActive) {
    World w(arena);
    w.arrive();
    w.trigger();
    const Counts got = counts_after(w, w.tank()->x - 100, 112, 50);
    EXPECT_EQ(got.cannon, 0);
}

TEST(TankGuns, FramesInTheLineAddUpAcrossAbsencesToAVolley) {
    World w(arena);
    w.arrive();
    w.wake();
    const double tx = w.tank()->x;
    // twenty frames in the line, a walk out of it, ten more
    counts_after(w, tx - 100, 112, 20);
    EXPECT_EQ(counts_after(w, tx - 250, 112, 40).cannon, 20);
    EXPECT_EQ(w.count("boss_bullet_b_1"), 0);
    counts_after(w, tx - 100, 112, 9);
    EXPECT_EQ(w.cannon()->image_speed, 0);
    counts_after(w, tx - 100, 112, 1);
    EXPECT_EQ(w.cannon()->count, 30);
    EXPECT_DOUBLE_EQ(w.cannon()->image_speed, boss_tank_than::barrel_speed);
}

TEST(TankGuns, AVolleyIsFiveBulletsOrFourShellsAndResetsTheOtherGun) {
    struct Case {
        const char* gun;
        double y;  // where the soldier stands, in that gun's line
        const char* shot;
        int volley;
        double muzzle_dy;
    };
    const Case cases[] = {
        {"head gun", 80, "boss_bullet2", 5, -39},
        {"body cannon", 112, "boss_bullet_b_1", 4, -10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        World w(arena);
        w.arrive();
        w.wake();
        w.player()->hp = w.player()->hpmax = 100;  // he takes the volley and lives
        boss_tank_wheleup* t = w.tank();
        const double tx = t->x, ty = t->y;
        tank_gun* gun = c.volley == 5 ? static_cast<tank_gun*>(w.head_gun()) : w.cannon();
        tank_gun* other = c.volley == 5 ? static_cast<tank_gun*>(w.cannon()) : w.head_gun();
        counts_after(w, tx - 128, c.y, 29);
        other->count = 12;
        counts_after(w, tx - 128, c.y, 1);
        EXPECT_EQ(other->count, 0);
        // out of both lines while the volley lasts: it goes on to its end
        std::vector<int> seen;
        for (int i = 0; i < 400 && !(gun->count == 0 && i > 10); ++i) {
            w.put_player(tx - 300, 40);
            w.step();
            for (eng::Instance* s : w.all(c.shot))
                if (std::find(seen.begin(), seen.end(), s->id()) == seen.end()) {
                    seen.push_back(s->id());
                    EXPECT_NEAR(s->xstart, tx - 18, 1e-9);
                    EXPECT_NEAR(s->ystart, ty + c.muzzle_dy, 1.01);  // the parts bob a pixel
                    EXPECT_DOUBLE_EQ(s->image_xscale, 1);
                }
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.volley);
        EXPECT_EQ(gun->count, 0);
        EXPECT_EQ(gun->bullet, 0);
        EXPECT_EQ(w.plays(c.volley == 5 ? "s_boss_canon_top" : "s_obj_canon_shot"), c.volley);
    }
}

TEST(TankGuns, WhenBothReachThirtyInOneStepTheCannonFires) {
    World w(arena);
    w.arrive();
    w.wake();
    w.head_gun()->count = 29;
    w.cannon()->count = 29;
    // a tall soldier in both lines at once: his box reaches from the floor to the ledge's height
    w.player()->image_yscale = 3;
    counts_after(w, w.tank()->x - 100, 112, 1);
    EXPECT_DOUBLE_EQ(w.cannon()->image_speed, boss_tank_than::barrel_speed);
    EXPECT_EQ(w.head_gun()->count, 1);
    EXPECT_NE(w.head_gun()->sprite, w.game().sprites().find("sprite1941"));
}

TEST(TankShots, FlyThreePixelsAStepAndBurstOnBlocksAndOnTheSoldier) {
    struct Case {
        const char* shot;
        const char* impact;
        bool player_in_way;
        bool invulnerable;
        int hearts_lost;
    };
    const Case cases[] = {
        {"boss_bullet2", "boss_bullet3", false, false, 0},
        {"boss_bullet_b_1", "boss_bullet_b_2", false, false, 0},
        {"boss_bullet_b_1", "boss_bullet_b_2", true, false, 1},
        {"boss_bullet2", "boss_bullet3", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shot) + (c.player_in_way ? " at the soldier" : " at the wall"));
        World w(arena);
        w.arrive();
        char_* p = w.player();
        p->hp = p->hpmax = 3;
        if (c.player_in_way) w.put_player(200, 112);
        if (c.invulnerable) p->hit = 1;
        eng::Instance* s = w.game().create(c.shot, 300, 105);
        s->image_xscale = 1;
        w.step(3);
        ASSERT_EQ(w.count(c.shot), 1);
        EXPECT_NEAR(s->x, 300 - 9, 0.01);
        EXPECT_EQ(w.count(c.impact), 0);
        for (int i = 0; i < 200 && w.count(c.shot) == 1; ++i) w.step();
        ASSERT_EQ(w.count(c.shot), 0);
        ASSERT_EQ(w.count(c.impact), 1);
        eng::Instance* fx = w.all(c.impact)[0];
        EXPECT_EQ(fx->depth, -100);
        // within a step of the soldier's right side (x = 205), or of the wall's face (x = 32)
        const double face = c.player_in_way ? 205 : 32;
        EXPECT_GT(fx->x, face - 3);
        EXPECT_LT(fx->x, face + 7);
        EXPECT_EQ(3 - p->hp, c.hearts_lost);
    }
}
