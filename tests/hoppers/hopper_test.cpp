// The spring and the squid: when an armed hopper leaps, a shot's turn and its lock,
// landing, water by kind, the stomp and getting up, what a death leaves, falling out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/enemies/kill_write.h"
#include "game/globals.h"
#include "game/level/coins/obj_coin5.h"
#include "game/player/char_.h"
#include "hoppers/hopper_room.h"
#include "support/test_game.h"

using enemy_test::Tally;
using enemy_test::World;
using hopper_test::exists;
using hopper_test::frames_of;
using hopper_test::hopper;
using hopper_test::shows;
using hopper_test::sounds;

namespace {

// What differs between the two hoppers: object names, sprites, leap sound and starting hp. Tests
// that loop over kinds run the same steps on both and take their expectations from here.
struct Kind {
    const char* name;
    const char* walk;
    const char* leap;
    const char* sound;
    const char* knocked_out;
    const char* knocked_out_sprite;
    double hp;
};
const Kind kinds[] = {
    {"obj_spring", "spring_run", "spring_jump", "s_spring_jump", "obj_spring_flip", "spring_flip",
     160},
    {"obj_squid", "spr_squid_run", "spr_squid_jump", "s_squid_jump", "obj_squid_flip",
     "spr_squid_flip", 180},
};

// Holds for rooms with the floor on row 4 (4 * 16). The taller rooms below have it on row 6 and so
// spawn at 96 instead.
constexpr double floor_y = 64;

// Gives null in a room drawn without a soldier, or once he has been destroyed.
char_* soldier(World& w) {
    return w.game().first<char_>();
}

/** A hopper standing still at x on the floor, facing right, its leaps held back meanwhile. */
obj_hopper* standing_hopper(World& w, const char* kind, double x) {
    obj_hopper* h = hopper(w.spawn(kind, x, floor_y));
    // jump at 1 counts as resting from a leap, which keeps it from leaping while it settles; speed
    // 0 keeps it at x meanwhile.
    h->jump = 1;
    h->speed = 0;
    w.settle(*h);
    h->speed = 1;
    h->jump = 0;
    // The player may have armed it while it settled, so the arming is cleared too. A test that
    // wants it armed sets triger after this call.
    h->triger = 0;
    return h;
}

}  // namespace

// A leap needs a reason (a gap toward the player, a wall ahead, or the player close ahead on the
// same floor) and also a hopper that is armed, rested, free of the bomb's latch and on the ground.
// The gap covers x = 128 to 160, just past the hopper's right edge at 126.
TEST(HopperLeap, LeapsArmedAtAGapTowardThePlayerAWallAheadOrThePlayerCloseAhead) {
    // The hopper stands at x = 120 facing right, its box 6 px to either side.
    const std::vector<std::string> gap_ahead{
        "#......................#", "#......................#", "#......................#",
        "#......................#", "########..##############",
    };
    const std::vector<std::string> flat{
        "#......................#", "#......................#", "#......................#",
        "#......................#", "########################",
    };
    std::vector<std::string> wall_at_32 = flat, wall_at_40 = flat;
    wall_at_32[2][9] = wall_at_32[3][9] = '#';    // face at x = 144: the probe at 152 meets it
    wall_at_40[2][10] = wall_at_40[3][10] = '#';  // face at x = 160: beyond the probe
    struct Case {
        const char* name;
        const std::vector<std::string>* room;
        double player_x, player_y;
        double triger, jump, boom;
        double lift;  // px the hopper hangs over the floor
        bool leaps;
    };
    // The early cases vary the reason for leaping with everything else in order. The last four
    // repeat the gap that does cause a leap, each with one other condition spoiled, so a failure
    // points at that condition.
    const Case cases[] = {
        {"a gap toward the player, far away", &gap_ahead, 330, floor_y, 1, 0, 0, 0, true},
        {"a gap ahead, the player behind", &gap_ahead, 40, floor_y, 1, 0, 0, 0, false},
        {"a wall 32 px ahead", &wall_at_32, 40, floor_y, 1, 0, 0, 0, true},
        {"a wall 40 px ahead", &wall_at_40, 40, floor_y, 1, 0, 0, 0, false},
        {"the player 32 px ahead on its floor", &flat, 152, floor_y, 1, 0, 0, 0, true},
        {"the player 64 px ahead on its floor", &flat, 184, floor_y, 1, 0, 0, 0, false},
        {"the player 32 px ahead, 16 px up in the air", &flat, 152, floor_y - 16, 1, 0, 0, 0,
         false},
        {"the player 24 px behind", &flat, 96, floor_y, 1, 0, 0, 0, false},
        {"a gap toward the player, unarmed", &gap_ahead, 330, floor_y, 0, 0, 0, 0, false},
        {"a gap toward the player, resting from a leap", &gap_ahead, 330, floor_y, 1, 1, 0, 0,
         false},
        {"a gap toward the player, under a bomb's latch", &gap_ahead, 330, floor_y, 1, 0, 1, 0,
         false},
        {"a gap toward the player, itself in the air", &gap_ahead, 330, floor_y, 1, 0, 0, 4, false},
    };
    for (const Kind& k : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << k.name << ": " << c.name);
            std::vector<std::string> rows = *c.room;
            // He is drawn in a corner only so that the room has a player; each case then moves him
            // to its own spot.
            rows[3][1] = 'P';
            World w(rows);
            w.arrive();
            obj_hopper* h = standing_hopper(w, k.name, 120);
            const double rest_y = h->y;
            // Where a body resting on the floor really is, a fraction of a pixel above it.
            const double lift_at_rest = floor_y - soldier(w)->y;
            ASSERT_GT(lift_at_rest, 0);
            // Subtracting the measured lift puts him where a resting body would be. At exactly 64
            // he would sit slightly lower than the hopper's own resting height, and "on its floor"
            // would not be tested truly.
            test::put_at(*soldier(w), c.player_x, c.player_y - lift_at_rest);
            // Set only now, after settling, so that the one step below sees exactly the state of
            // the case.
            h->triger = c.triger;
            h->jump = c.jump;
            h->boom = c.boom;
            if (c.lift > 0) test::put_at(*h, h->x, rest_y - c.lift);
            // Sound calls pile up over the life of the world, so only the difference across the
            // step counts.
            const int before = sounds(w, k.sound);
            w.step();
            EXPECT_EQ(shows(*h, k.leap), c.leaps);
            EXPECT_EQ(sounds(w, k.sound) - before, c.leaps ? 1 : 0);
            if (c.leaps) {
                EXPECT_EQ(h->jump, 1);
                // The rest is counted from the take-off, so its alarm still holds the full value
                // right after the leaping step.
                EXPECT_EQ(h->alarm[obj_hopper::rested], obj_hopper::rest_steps);
                w.step(12);
                EXPECT_LT(h->y, rest_y - 24);  // a real leap, not a hop
            } else {
                // Without a leap the flag keeps the value the case gave it, which is 1 for the
                // hopper that is still resting.
                EXPECT_EQ(h->jump, c.jump);
            }
        }
    }
}

// Samples the arming area from both sides of its limits: it reaches at least 70 but not 100 px
// ahead, at least 30 but not 60 px up, and does not extend 40 px behind.
TEST(HopperLeap, ThePlayerInTheBoxAheadArmsIt) {
    struct Case {
        const char* name;
        double dx, dy;  // the player from the hopper's origin
        bool arms;
    };
    const Case cases[] = {
        {"70 px ahead", 70, 0, true},
        {"100 px ahead", 100, 0, false},
        {"70 px ahead, 30 px up", 70, -30, true},
        {"70 px ahead, 60 px up", 70, -60, false},
        {"40 px behind", -40, 0, false},
    };
    const std::vector<std::string> rows{
        "#.P..............................#", "#................................#",
        "#................................#", "#................................#",
        "#................................#", "#................................#",
        "##################################",
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(rows);
        w.arrive();
        obj_hopper* h = hopper(w.spawn("obj_spring", 200, 96));
        h->jump = 1;  // only the arming is looked at
        h->speed = 0;
        w.settle(*h);
        // Speed is given back before the step because it tells which way is ahead; to the right
        // here, which is why positive dx counts as in front.
        h->speed = 1;
        h->triger = 0;
        // For the raised cases he simply hangs in the air. A single step follows, so he has no
        // time to fall out of the height being tested.
        test::put_at(*soldier(w), h->x + c.dx, h->y + c.dy);
        w.step();
        EXPECT_EQ(h->triger, c.arms ? 1 : 0);
    }
}

TEST(HopperLeap, RestsAHundredStepsAfterALeapAndDisarms) {
    World w({"#......................#", "#......................#", "#......................#",
             "#.P....................#", "########################"});
    w.arrive();
    obj_hopper* h = standing_hopper(w, "obj_spring", 200);
    h->triger = 1;
    // Called directly, so none of the conditions for leaping matter here; only the rest that
    // follows is measured.
    h->leap(1);
    // One step short of the hundred both flags are still up. The next step drops them together, so
    // after a rest the hopper has to be armed anew before it can leap.
    w.step(99);
    EXPECT_EQ(h->jump, 1);
    EXPECT_EQ(h->triger, 1);
    w.step();
    EXPECT_EQ(h->jump, 0);
    EXPECT_EQ(h->triger, 0);
    EXPECT_TRUE(shows(*h, "spring_run"));
}

// Being over the head depends on the boxes overlapping sideways: 2 px of overlap stops the rise, a
// clear gap of 1 px does not.
TEST(HopperLeap, ThePlayerOverItsHeadStopsItRising) {
    struct Case {
        const char* name;
        double dx;  // the player's box's right edge from the hopper's box's left edge
        bool stopped;
    };
    const Case cases[] = {
        {"over its top-left corner", 2, true},
        {"just left of it", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w({"#.P....................#", "#......................#", "#......................#",
                 "#......................#", "#......................#", "#......................#",
                 "########################"});
        w.arrive();
        obj_hopper* h = hopper(w.spawn("obj_spring", 200, 96));
        h->jump = 1;
        w.settle(*h);
        h->speed = 0;
        h->leap(1);
        w.step(4);
        // It must really be rising before he is placed, or the stopped case could pass just
        // because the leap was over.
        ASSERT_LT(h->body->vy(), -2);
        // His feet just over its top, his box reaching over its corner or not.
        char_* p = soldier(w);
        const eng::Box pb = p->bbox(), hb = h->bbox();
        // Turns wanted box edges into an origin by taking off the offset of each edge. The
        // fractions add up to his lower edge being 0.4 px past its upper edge as the step begins.
        test::put_at(*p, hb.left + c.dx - (pb.right - p->x),
                     hb.top - 0.5 - (pb.bottom - p->y) + 0.9);
        w.step();
        if (c.stopped) {
            // Stopped means no upward speed is left. In the other case it still rises faster than
            // 2 px per step.
            EXPECT_GE(h->body->vy(), 0);
        } else {
            EXPECT_LT(h->body->vy(), -2);
        }
    }
}

// Shot 45 steps into the leap, it has landed by the time the lock ends near step 75, and jump goes
// back to 0 early. Shot after 1 step, the lock ends near step 31 with the hopper still in the air,
// so jump stays 1.
TEST(HopperShot, BackOnItsFeetWhenTheShotLockEndsItMayLeapAgainAtOnce) {
    struct Case {
        const char* name;
        int shot_after;  // steps after its leap
        bool may_leap;   // jump back at 0 when the lock ends
    };
    // A leap lasts some 50 steps; the lock 30.
    const Case cases[] = {
        {"shot as it lands", 45, true},
        {"shot as it takes off", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(
            {"#......................................#", "#......................................#",
             "#......................................#", "#..P...................................#",
             "########################################"});
        w.arrive();
        global.Gun1_dame = 3;
        obj_hopper* h = standing_hopper(w, "obj_spring", 200);
        h->speed = 0;
        h->leap(1);
        w.step(c.shot_after);
        h->hit = 1;  // as a bullet leaves it
        w.step();
        ASSERT_EQ(h->triger2, 1);
        while (h->triger2 == 1) w.step();
        // With the rest still running, a jump of 0 can only have come from the end of the lock.
        ASSERT_GT(h->alarm[obj_hopper::rested], 0);  // its rest is not over
        EXPECT_EQ(h->jump, c.may_leap ? 0 : 1);
    }
}

TEST(HopperLanding, ShowsItsWalkAgainOnceItLandsFalling) {
    struct Case {
        const char* name;
        bool bomb;  // thrown up by a bomb, else by its own leap
    };
    const Case cases[] = {{"after its leap", false}, {"after a bomb's knock-up", true}};
    for (const Kind& k : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << k.name << ", " << c.name);
            World w({"#.P....................#", "#......................#",
                     "#......................#", "#......................#",
                     "#......................#", "#......................#",
                     "########################"});
            eng::Instance* p = soldier(w);
            // Without a player it is not armed again, so no second leap disturbs the landing.
            p->destroy();  // nothing arms it
            obj_hopper* h = hopper(w.spawn(k.name, 200, 96));
            w.settle(*h);
            const double rest_y = h->y;
            if (c.bomb) {
                // Far more hp than it starts with, so that the blast throws it up without killing
                // it.
                h->hp = 1000;
                w.spawn("char_bomb_explo", h->x, h->y);
            } else {
                h->leap(1);
            }
            double highest = h->y;
            int steps = 0;
            // It starts on the floor, where the height test alone would end the loop at once, so
            // the first 5 steps run regardless. After that the loop ends within half a pixel of
            // the resting height, or at 90 steps if it never comes down.
            while (steps < 90 && (steps < 5 || h->y < rest_y - 0.5)) {
                w.step();
                ++steps;
                highest = std::min(highest, h->y);
                // The leap sprite is demanded only when it is clearly off the floor; within 2 px
                // either sprite is accepted.
                if (h->y < rest_y - 2) {
                    EXPECT_TRUE(shows(*h, k.leap)) << "step " << steps;
                }
            }
            ASSERT_LT(highest, rest_y - 10);
            ASSERT_LT(steps, 90);
            // One more step, so that the landing has been noticed and the sprite changed.
            w.step();
            EXPECT_TRUE(shows(*h, k.walk));
            if (c.bomb) {
                // A bomb's knock-up is not a leap, so it starts no rest.
                EXPECT_EQ(h->jump, 0);
            } else {
                // The rest is still running, so it was the landing that brought the walk sprite
                // back, not the alarm.
                EXPECT_GT(h->alarm[obj_hopper::rested], 0);  // long before its rest ends
            }
        }
    }
}

TEST(HopperShot, TurnsOnTheShooterOnceWithinThirtySteps) {
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        World w(
            {"#......................................#", "#......................................#",
             "#......................................#", "#..P...................................#",
             "########################################"});
        w.arrive();
        // Fixes the damage of a shot at 3, so the hp checks can count hits: 3, 6, then 9 lost.
        global.Gun1_dame = 3;
        obj_hopper* h = standing_hopper(w, k.name, 200);
        const double hp = h->hp;
        // Fires one bullet from 24 px away, flying in direction dir, and steps until it is gone or
        // 10 steps have passed. A dir of 1 therefore hits from the left and -1 from the right.
        auto shoot = [&](double dir) {
            eng::Instance* b = w.spawn("gun3effect2", h->x - 24 * dir, h->y - 8);
            b->image_xscale = dir;
            const eng::Handle flying = b->handle();
            for (int s = 0; s < 10 && exists(w, flying); ++s) w.step();
        };
        // Walking away from the player, who is behind it.
        ASSERT_GT(h->speed, 0);
        // From the left, where the player stands: it loses 3 hp, turns from 1 to -1 toward him,
        // becomes armed and starts the lock.
        shoot(1);
        EXPECT_DOUBLE_EQ(h->hp, hp - 3);
        EXPECT_EQ(h->speed, -1);
        EXPECT_EQ(h->image_xscale, -1);
        EXPECT_EQ(h->triger, 1);
        EXPECT_EQ(h->triger2, 1);
        const int lock_left = h->alarm[obj_hopper::shot_lock];
        // The second shot may take up to 10 steps to arrive, so more than 20 left guarantees that
        // it lands inside the lock.
        EXPECT_GT(lock_left, 20);

        // The player runs round to the other side; a second shot within the lock does not
        // turn it again.
        test::put_at(*soldier(w), h->x + 100, floor_y);
        shoot(-1);
        // The lock holds back only the turn; the damage is taken all the same.
        EXPECT_DOUBLE_EQ(h->hp, hp - 6);
        EXPECT_EQ(h->speed, -1);

        // Once the lock is over, the next shot turns it.
        while (h->triger2 == 1) w.step();
        // The hopper has walked on while the lock ran out, so he is set 100 px to its right again.
        test::put_at(*soldier(w), h->x + 100, floor_y);
        shoot(-1);
        EXPECT_DOUBLE_EQ(h->hp, hp - 9);
        EXPECT_EQ(h->speed, 1);
    }
}

TEST(HopperShot, AShotFromBehindTurnsItAndItLeapsAtThePlayer) {
    World w({"#......................................#", "#......................................#",
             "#......................................#", "#..P...................................#",
             "########################################"});
    w.arrive();
    global.Gun1_dame = 3;
    // Starts unarmed, facing right, with the player behind it on the left. The box ahead cannot
    // arm it there, so the leap has to come from the shot.
    obj_hopper* h = standing_hopper(w, "obj_squid", 100);
    eng::Instance* b = w.spawn("gun3effect2", h->x - 24, h->y - 8);
    b->image_xscale = 1;
    int steps = 0;
    // Ends as soon as a leap sets jump. The limit of 60 steps makes a hopper that never leaps fail
    // the check below instead of looping on.
    while (h->jump == 0 && steps < 60) {
        w.step();
        ++steps;
    }
    EXPECT_EQ(h->jump, 1);
    EXPECT_EQ(h->image_xscale, -1);  // at him
}

// A spring drowns whether falling or rising. A squid on its feet drowns only when it falls into
// the water, so it can leap out, but knocked out it drowns even while popping up.
TEST(HopperWater, EachKindDrownsByItsOwnRule) {
    // Water over x = 64..128, its line at y = 50.
    const std::vector<std::string> pool{
        "#.P........#", "#..........#", "#..........#", "#...~~~~...#", "############",
    };
    struct Case {
        const char* name;
        const char* kind;
        double y;
        bool rising;  // leaps (or pops up) from there
        double walk;  // its walking speed meanwhile
        int steps;
        bool drowns;
    };
    // The walk decides how a squid's leap ends: from x = 96 at 1 px per step it passes the bank at
    // 128 after 32 steps, while at 0 it comes straight back down into the pool and gets 90 steps
    // to do so.
    const Case cases[] = {
        {"a spring falling in", "obj_spring", 20, false, 1, 40, true},
        {"a squid falling in", "obj_squid", 20, false, 1, 40, true},
        {"a spring leaping out", "obj_spring", 60, true, 1, 40, true},
        {"a squid leaping out", "obj_squid", 60, true, 1, 40, false},
        {"a squid leaping out straight up, falling back in", "obj_squid", 60, true, 0, 90, true},
        {"a knocked-out squid popping up", "obj_squid_flip", 60, true, 0, 40, true},
        {"a knocked-out spring falling in", "obj_spring_flip", 20, false, 0, 40, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(pool);
        soldier(w)->destroy();
        Tally t(w.game(), {"watter_blast_effect", "obj_coin5", "obj_dog_die_effect"});
        eng::Instance* e = w.spawn(c.kind, 96, c.y);
        const eng::Handle h = e->handle();
        // Null for a form that is not an obj_hopper, which is why the leap and the walking speed
        // below are guarded.
        obj_hopper* hop = hopper(e);
        if (hop && c.rising) hop->leap(1);
        for (int s = 0; s < c.steps && exists(w, h); ++s) {
            // Written again before every step, so that a turn of its own cannot change the drift
            // the case depends on.
            if (hop) hop->speed = c.walk;
            w.step();
            t.look();
        }
        EXPECT_EQ(exists(w, h), !c.drowns);
        // Drowning leaves a single splash and, unlike a death by hp, neither coin nor burst.
        EXPECT_EQ(t.made("watter_blast_effect"), c.drowns ? 1 : 0);
        EXPECT_EQ(t.made("obj_coin5"), 0);
        EXPECT_EQ(t.made("obj_dog_die_effect"), 0);
        if (!c.drowns) {
            EXPECT_LT(e->y, 50);  // out of it
        }
    }
}

// The hp has to survive both changes of form, from walker to knocked out and back, while the
// direction is chosen anew from where the player is when it gets up.
TEST(HopperStomp, KnockedOutItGetsUpFacingThePlayerArmed) {
    for (const Kind& k : kinds) {
        for (double side : {-1.0, 1.0}) {
            SCOPED_TRACE(testing::Message() << k.name << ", the player on side " << side);
            World w({"#..............................#", "#..............................#",
                     "#..............................#", "#..........P...................#",
                     "################################"});
            w.arrive();
            char_* p = soldier(w);
            p->hp = 3;
            test::put_at(*p, p->x, floor_y - 30);
            // It walks in under him while he falls.
            obj_hopper* h = hopper(w.spawn(k.name, p->x - 10, floor_y));
            EXPECT_DOUBLE_EQ(h->hp, k.hp);
            // Unlike the starting hp of either kind, so finding 55 later proves it was handed on
            // rather than reset.
            h->hp = 55;
            for (int s = 0; s < 40 && w.count(k.knocked_out) == 0; ++s) w.step();
            ASSERT_EQ(w.count(k.knocked_out), 1);
            EXPECT_EQ(w.count(k.name), 0);
            // Read as a plain Enemy, which is enough for its hp and sprite.
            auto* form = dynamic_cast<game::Enemy*>(w.one(k.knocked_out));
            EXPECT_DOUBLE_EQ(form->hp, 55);
            EXPECT_TRUE(shows(*form, k.knocked_out_sprite));
            // It must still be knocked out after these 100 steps, because form is read on the next
            // line. Only then is the player moved to the side under test, well before it gets up.
            w.step(100);
            test::put_at(*soldier(w), form->x + 100 * side, floor_y);
            soldier(w)->hp = 3;
            for (int s = 0; s < 60 && w.count(k.name) == 0; ++s) w.step();
            ASSERT_EQ(w.count(k.name), 1);
            obj_hopper* back = hopper(w.one(k.name));
            EXPECT_DOUBLE_EQ(back->hp, 55);
            EXPECT_EQ(back->speed, side);
            EXPECT_EQ(back->image_xscale, side);
            // It comes back armed, so it need not see the player in the box ahead first.
            EXPECT_EQ(back->triger, 1);
        }
    }
}

TEST(HopperDeath, LeavesAFiveCoinAndTheInkBurstWhichPlaysOnce) {
    const char* const dying[] = {"obj_spring", "obj_squid", "obj_spring_flip", "obj_squid_flip"};
    for (const char* kind : dying) {
        SCOPED_TRACE(kind);
        World w({"#..........#", "#..........#", "#..........#", "#..........#", "############"});
        auto* e = dynamic_cast<game::Enemy*>(w.spawn(kind, 96, floor_y));
        w.settle(*e);
        // Three steps at exactly 0 show that the limit is strict; the -0.5 set afterwards kills it
        // within one step.
        e->hp = 0;
        w.step(3);
        ASSERT_TRUE(e->alive());  // 0 is still alive
        e->hp = -0.5;
        w.step();
        ASSERT_EQ(w.count(kind), 0);
        EXPECT_EQ(w.count("obj_coin5"), 1);
        ASSERT_EQ(w.count("obj_dog_die_effect"), 1);
        eng::Instance* fx = w.one("obj_dog_die_effect");
        EXPECT_TRUE(shows(*fx, "spr_squid_die"));
        // One play of its sheet, as long as the sprite index makes it.
        const double steps = frames_of(w, "spr_squid_die") / fx->sprite->speed;
        const eng::Handle h = fx->handle();
        int lived = 0;
        // The limit of 200 keeps a burst that loops forever from hanging the test; it would fail
        // the comparison below.
        while (exists(w, h) && lived < 200) {
            w.step();
            ++lived;
        }
        // One step of slack, as the first or last frame may fall on either side of a step.
        EXPECT_NEAR(lived, steps, 1.01);
    }
}

TEST(HopperDeath, AKillWriteKillsItWithItsCoin) {
    World w({"#..........#", "#..........#", "#..........#", "#..........#", "############"});
    eng::Instance* e = w.spawn("obj_squid", 96, floor_y);
    w.settle(*e);
    // The squid at (96, 64) is the one enemy in the rectangle, hence the 1. Its death is looked
    // for only after the next step, and it pays the usual coin.
    EXPECT_EQ(game::kill_write(w.game(), 80, 40, 112, 64), 1);
    w.step();
    EXPECT_EQ(w.count("obj_squid"), 0);
    EXPECT_EQ(w.count("obj_coin5"), 1);
}

TEST(HopperRoomEdge, OneThatFallsOutOfTheRoomIsGone) {
    // A pit to the room's bottom beside a floor that ends at x = 112.
    World w({"#..............#", "#..............#", "#..............#", "#..............#",
             "#######...######"});
    eng::Instance* p = soldier(w);
    if (p) p->destroy();
    Tally t(w.game(), {"obj_coin5", "obj_dog_die_effect", "watter_blast_effect"});
    // The pit spans columns 7 to 9, x = 112 to 160, and 136 is its middle, so the spring drops
    // without touching either side.
    eng::Instance* e = w.spawn("obj_spring", 136, 40);
    const eng::Handle h = e->handle();
    w.step(90);
    t.look();
    EXPECT_FALSE(exists(w, h));
    // Leaving through the bottom is a plain removal: no coin and no burst, unlike a death by hp.
    EXPECT_EQ(t.made("obj_coin5"), 0);
    EXPECT_EQ(t.made("obj_dog_die_effect"), 0);
}
