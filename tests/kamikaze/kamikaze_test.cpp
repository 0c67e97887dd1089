// The kamikaze bomb: walls turn it while calm and blow it up while chasing, touching
// the soldier blows it up and hurts him only when he can be hurt, its leap over water,
// its sight and what each way of dying leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "enemies/enemy_room.h"
#include "enemies/still_soldier.h"
#include "game/enemies/kamikaze/obj_bomb.h"
#include "game/globals.h"
#include "game/player/char_.h"

using enemy_test::register_still_soldiers;
using enemy_test::Tally;
using enemy_test::World;

namespace {

// The ground in rooms with three open rows: 3 rows of 16 pixels. Tests with taller rooms pass
// their own y.
constexpr double floor_y = 48;
// Water as the levels lay it: its line level with the ground beside it.
const std::map<char, std::string> level_water{{'w', "watter"}};

// The cast is unchecked and relies on this name creating an obj_bomb. The position is where its
// feet go, so y is the top of the ground.
obj_bomb* bomb_at(World& w, double x, double y = floor_y) {
    return static_cast<obj_bomb*>(w.spawn("obj_bomb", x, y));
}

/** Sets it chasing in direction dir, as its sight would, without the hop. */
void chase(obj_bomb& b, double dir) {
    // Chasing goes at 2 pixels a step against 1 when calm, and dir is 1 for right or -1 for left.
    // The flag, the speed and the look have to change together to match what its sight would set.
    b.active = 1;
    b.speed = 2 * dir;
    b.show(obj_bomb::Look::chase);
}

// A bomb that blows up is gone, and a pointer to it dangles. The tests keep a handle and ask here
// before they read the bomb again.
bool exists(World& w, eng::Handle h) {
    return w.game().get(h) != nullptr;
}

}  // namespace

TEST(KamikazeWalls, CalmItTurnsChasingItBlowsUpAndDropsItsCoin) {
    struct Case {
        const char* name;
        bool chasing;
    };
    for (Case c : {Case{"calm", false}, Case{"chasing", true}}) {
        SCOPED_TRACE(c.name);
        World w({"#..........#", "#..........#", "#..........#", "############"});
        obj_bomb* b = bomb_at(w, 120);
        w.settle(*b);
        if (c.chasing) chase(*b, 1);
        const eng::Handle h = b->handle();
        // The tally is taken after each step, so what the bomb leaves behind is counted as it
        // appears and need not still exist at the end.
        Tally t(w.game(), {"obj_coin1", "obj_bomb_explo"});
        bool turned = false;
        // The right wall begins at x = 176, 56 pixels from the start, so 120 steps are ample at
        // either speed.
        for (int s = 0; s < 120 && exists(w, h); ++s) {
            w.step();
            t.look();
            // The handle is checked first because the bomb may have blown up in this very step.
            if (exists(w, h) && b->speed < 0) turned = true;
            if (turned) break;
        }
        EXPECT_EQ(turned, !c.chasing);
        EXPECT_EQ(exists(w, h), !c.chasing);
        EXPECT_EQ(t.made("obj_coin1"), c.chasing ? 1 : 0);
        EXPECT_EQ(t.made("obj_bomb_explo"), c.chasing ? 1 : 0);
        if (c.chasing) {
            eng::Instance* ex = w.one("obj_bomb_explo");
            ASSERT_NE(ex, nullptr);
            EXPECT_EQ(ex->image_xscale, 1);
            EXPECT_GT(ex->x, 150);  // at the wall
        }
    }
}

TEST(KamikazeContact, BlowsUpOnTheSoldierHurtingHimOnlyWhenHeCanBeHurt) {
    struct Case {
        const char* name;
        bool vulnerable;
        bool from_above;
        int hearts_lost;
    };
    const Case cases[] = {
        {"beside him", true, false, 1},
        {"beside him while he blinks", false, false, 0},
        // Its flip is never read: landing on it is touching it.
        {"landed on", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w({"#..............#", "#..............#", "#..............#", "#..............#",
                 "#......P.......#", "################"});
        w.arrive();
        w.step(30);
        char_& p = *w.game().first<char_>();
        p.hp = p.hpmax = 3;
        if (!c.vulnerable) {
            // Puts the soldier in his blinking state. The alarm of 60 steps lasts as long as the
            // loop below, while the bomb needs at most about 30 steps to reach him.
            p.hit = 1;
            p.alarm[char_::invulnerable] = 60;
        }
        if (c.from_above) {
            // The physics body and the instance each hold a position, and both must move. The body
            // goes first because its target is computed from the old p.y; the other way round it
            // would rise by 80.
            p.body->set_position(p.x, p.y - 40);
            p.y -= 40;
        }
        const double ground = 80;
        // The ground lies at 5 rows of 16 pixels here. The bomb waits right under the falling
        // soldier, or starts 30 pixels to his right and walks left into him.
        obj_bomb* b = bomb_at(w, c.from_above ? p.x : p.x + 30, ground);
        b->speed = c.from_above ? 0 : -1;  // under him, or walking into him
        const eng::Handle h = b->handle();
        Tally t(w.game(), {"obj_coin1", "obj_bomb_explo"});
        for (int s = 0; s < 60 && exists(w, h); ++s) {
            w.step();
            t.look();
        }
        EXPECT_FALSE(exists(w, h));
        EXPECT_EQ(p.hp, 3 - c.hearts_lost);
        EXPECT_EQ(t.made("obj_bomb_explo"), 1);
        // Unlike blowing up at a wall, blowing up on the soldier pays no coin.
        EXPECT_EQ(t.made("obj_coin1"), 0);
    }
}

TEST(KamikazeLeap, LeapsOverWaterOnlyTowardASoldierPastItsLead) {
    // Facing right it stands at x = 56 with water from x = 64; facing left at x = 120 with
    // water up to x = 112.
    struct Case {
        double facing;
        double soldier_dx;  // the soldier's x less the bomb's
        bool leaps;
    };
    // The point compared with the soldier is the bomb's x + 8 whichever way it faces, not a
    // mirrored one. Facing right it leaps from 9 on, and facing left it leaps from 7 down, even
    // though 7 is still behind it.
    const Case cases[] = {
        {1, 8, false}, {1, 9, true},   {1, 100, true}, {1, -50, false},
        {-1, 7, true}, {-1, 8, false}, {-1, 9, false}, {-1, -100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "facing " << c.facing << ", soldier at x + " << c.soldier_dx);
        World w({"#.........#", "#.........#", "#.........#", "####www####", "####www####"},
                level_water, register_still_soldiers);
        obj_bomb* b = bomb_at(w, c.facing > 0 ? 56 : 120);
        b->speed = 0;  // stands still until it is set off
        w.settle(*b);
        chase(*b, c.facing);
        // There is no soldier yet, so this step only turns the bomb to its speed's direction. It
        // must not leap before the case places its soldier.
        w.step();  // takes its facing
        ASSERT_EQ(b->image_xscale, c.facing);
        ASSERT_EQ(b->jump, 0);
        // The soldier hangs near the top of the room at y = 8, well clear of the bomb, so only his
        // x matters.
        w.spawn("test_still_soldier", b->x + c.soldier_dx, 8);
        // Keeps the vertical speed from before the leap, to compare with it two steps later.
        const double vy = b->body->vy();
        w.step();
        EXPECT_EQ(b->jump, c.leaps ? 1 : 0);
        EXPECT_EQ(b->look() == obj_bomb::Look::leap, c.leaps);
        if (c.leaps) {
            // The leap halves the chasing speed, from 2 to 1 in the direction it faces.
            EXPECT_DOUBLE_EQ(b->speed, c.facing);
            // The upward push shows in the body only a step after the leap begins. Negative is up,
            // so the speed has to drop.
            w.step();
            EXPECT_LT(b->body->vy(), vy - 1);
        }
    }
}

TEST(KamikazeLeap, LandsOnTheFarSideAndChasesOn) {
    World w({"#...............#", "#...............#", "#...............#", "####www##########",
             "####www##########"},
            level_water, register_still_soldiers);
    obj_bomb* b = bomb_at(w, 56);
    b->speed = 0;
    w.settle(*b);
    chase(*b, 1);
    // Far to the right, so he is past the lead all the way and the bomb has someone to chase after
    // landing.
    w.spawn("test_still_soldier", 240, 8);
    const eng::Handle h = b->handle();
    bool leapt = false;
    // Jump is 0 before the leap as well as after it, so only leapt tells a landing from the start.
    // The loop also ends if the bomb blows up.
    for (int s = 0; s < 120 && exists(w, h) && !(leapt && b->jump == 0); ++s) {
        w.step();
        if (b->jump == 1) leapt = true;
    }
    ASSERT_TRUE(exists(w, h));
    EXPECT_TRUE(leapt);
    EXPECT_EQ(b->jump, 0);
    // The water fills columns 4 to 6, so solid ground begins again at x = 112.
    EXPECT_GT(b->x, 7 * 16);  // past the water
    EXPECT_EQ(b->active, 1);
}

TEST(KamikazeSight, SetsOffAtASoldierInSightWithNothingBetween) {
    struct Case {
        const char* name;
        // A soldier in column c stands at c * 16 + 8: column 8 is x = 136, 80 pixels ahead of the
        // bomb, column 13 is 160 pixels ahead, and column 1 is behind it.
        int soldier_col;
        int wall_col;
        bool chases;
    };
    // The bomb stands at x = 56, facing right.
    const Case cases[] = {
        {"ahead, 80 px away", 8, -1, true},
        {"ahead, 160 px away", 13, -1, false},
        {"behind", 1, -1, false},
        {"ahead behind a wall", 8, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows{
            "#..............................#", "#..............................#",
            "#..............................#", "################################"};
        rows[2][c.soldier_col] = 'P';
        // The wall is two tiles high, on the soldier's row and the one above. A wall column of -1
        // means no wall.
        if (c.wall_col >= 0) rows[1][c.wall_col] = rows[2][c.wall_col] = '#';
        World w(rows);
        obj_bomb* b = bomb_at(w, 56);
        w.step(2);
        EXPECT_EQ(b->active, c.chases ? 1 : 0);
        EXPECT_EQ(b->look() == obj_bomb::Look::chase, c.chases);
        EXPECT_DOUBLE_EQ(b->speed, c.chases ? 2 : 1);
    }
}

TEST(KamikazeSight, AShotSetsItOffTowardTheSoldierOnlyWithNothingBetween) {
    struct Case {
        const char* name;
        bool wall_between;
        bool chases;
    };
    for (Case c : {Case{"open ground", false, true}, Case{"a wall between", true, false}}) {
        SCOPED_TRACE(c.name);
        // The soldier stands behind the bomb, out of its sight.
        std::vector<std::string> rows{
            "#..............................#", "#..............................#",
            "#.P............................#", "################################"};
        // The wall in column 4 starts at x = 64, between the soldier at 40 and the bomb at 120.
        if (c.wall_between) rows[1][4] = rows[2][4] = '#';
        World w(rows);
        obj_bomb* b = bomb_at(w, 120);
        // A step without a shot first, to show that the bomb does not notice the soldier by
        // itself.
        w.step();
        ASSERT_EQ(b->active, 0);
        // Stands in for a bullet's hit. The next step must read it and check the line to the
        // soldier.
        b->hit = 1;
        w.step();
        EXPECT_EQ(b->active, c.chases ? 1 : 0);
        // The soldier is to the left, so a chase turns the bomb round at speed -2. With the wall
        // between them it walks on to the right at 1.
        EXPECT_DOUBLE_EQ(b->speed, c.chases ? -2 : 1);
    }
}

TEST(KamikazeSight, LosingTheSoldierItLooksAroundThenWalksOn) {
    World w({"#..............................#", "#..............................#",
             "#.......P......................#", "################################"});
    obj_bomb* b = bomb_at(w, 56);
    w.step(2);
    ASSERT_EQ(b->active, 1);
    w.game().first<char_>()->destroy();
    // Long enough for the chase to be given up, yet short enough to find the bomb still looking
    // around.
    w.step(80);
    EXPECT_EQ(b->look(), obj_bomb::Look::look_around);
    EXPECT_EQ(b->active, 0);
    // Either direction will do; what counts is that it has dropped from chasing to walking speed.
    EXPECT_DOUBLE_EQ(std::abs(b->speed), 1);
    const eng::Sprite* look = w.game().sprites().find("sprite_bomb_look");
    ASSERT_NE(look, nullptr);
    // The length of the looking animation in steps: frames divided by frames per step, rounded up.
    // One step more and the bomb must be walking again.
    const int look_steps = static_cast<int>(std::ceil(look->frame_count() / look->speed));
    w.step(look_steps + 1);
    EXPECT_EQ(b->look(), obj_bomb::Look::walk);
}

TEST(KamikazeDeath, WhatEachWayOfDyingLeaves) {
    enum class Where { floor, water, spike };
    struct Case {
        const char* name;
        double hp;
        Where where;
        int coins, blasts, splashes;
    };
    // Death needs hp below zero, so exactly 0 survives. A spike or water kills at a full 250, and
    // drowning leaves a splash but neither coin nor blast.
    const Case cases[] = {
        {"at zero hp it lives", 0, Where::floor, 0, 0, 0},
        {"below zero", -1, Where::floor, 1, 1, 0},
        {"on a spike", 250, Where::spike, 1, 1, 0},
        {"drowned", 250, Where::water, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w({"#....................#", "#....................#", "#....................#",
                 "#.............^^^....#", "#####~~~~~############"});
        // Each x is the middle of its hazard: water fills columns 5 to 9, spikes columns 14 to 16.
        // The ground is at 64, and the drowning bomb starts at 72, 8 pixels below that level.
        const double x = c.where == Where::water   ? 7 * 16 + 8
                         : c.where == Where::spike ? 15 * 16 + 8
                                                   : 40;
        obj_bomb* b = bomb_at(w, x, c.where == Where::water ? 72 : 64);
        b->hp = c.hp;
        Tally t(w.game(), {"obj_coin1", "obj_bomb_explo", "watter_blast_effect"});
        // Each death must happen within three steps, and the bomb at zero hp must leave nothing in
        // that time.
        for (int s = 0; s < 3; ++s) {
            w.step();
            t.look();
        }
        EXPECT_EQ(t.made("obj_coin1"), c.coins);
        EXPECT_EQ(t.made("obj_bomb_explo"), c.blasts);
        EXPECT_EQ(t.made("watter_blast_effect"), c.splashes);
        if (c.blasts) {
            EXPECT_EQ(w.one("obj_bomb_explo")->depth, 101);
        }
    }
}
