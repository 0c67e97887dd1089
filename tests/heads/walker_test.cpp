// The simple walkers: their numbers, the early turn at ledges, hp and shots, and
// walkers falling out through the floor of the room.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/heads/obj_nup.h"
#include "game/enemies/heads/spine_heads.h"
#include "game/globals.h"
#include "game/player/weapons/bullets.h"
#include "heads/heads_room.h"

using namespace heads_test;

namespace {

// A raised floor (top at y = 48) whose edge is at x = 144, the low floor at y = 64.
const std::vector<std::string> ledge_room{
    "#.......................#", "#.......................#", "#.......................#",
    "#########...............#", "#########################",
};
// The raised part is 9 tiles wide and lies on row 3, which gives 9 * 16 = 144 and 3 * 16 = 48.
constexpr double ledge_x = 144, ledge_floor = 48;

// A floor on row 4 (top at y = 64), walls at both ends.
const std::vector<std::string> floor_room{
    "#....................#", "#....................#", "#....................#",
    "#....................#", "######################",
};
constexpr double floor_y = 64;

}  // namespace

TEST(HeadWalkers, StartWithTheirHpWalkingLeft) {
    struct Case {
        const char* kind;
        double hp, speed;
    };
    for (Case c : {Case{"obj_spine_head", 100, -1}, Case{"obj_nup", 120, -0.7}}) {
        SCOPED_TRACE(c.kind);
        World w(floor_room);
        auto* e = static_cast<obj_dog*>(w.spawn(c.kind, 160, floor_y));
        EXPECT_DOUBLE_EQ(e->hp, c.hp);
        EXPECT_DOUBLE_EQ(e->speed, c.speed);
        EXPECT_EQ(e->flip, 0);
        // Let it come to rest before x is noted, so that the ten measured steps are pure walking:
        // 10 px for the spiked head, 7 px for the nup.
        w.settle(*e);
        const double x = e->x;
        w.step(10);
        EXPECT_NEAR(e->x, x + 10 * c.speed, 0.05);
        EXPECT_EQ(e->image_xscale, -1);
    }
}

TEST(HeadWalkers, TurnTwoPixelsBeforeTheLedgeWhereTheDogTurns) {
    struct Case {
        const char* kind;
        double speed;
        double gap;  // px from its box's right edge to the ledge, walking toward it
        bool turns;
    };
    // The cases close in on the border pixel by pixel. Both heads still walk on at a gap of 2 and
    // turn at 1, while the dog walks on at 0 and turns at -1, which is two pixels later.
    const Case cases[] = {
        {"obj_spine_head", 1, 3, false},
        {"obj_spine_head", 1, 2, false},
        {"obj_spine_head", 1, 1, true},
        {"obj_spine_head", 1, 0, true},
        {"obj_nup", 0.7, 2, false},
        {"obj_nup", 0.7, 1, true},
        // The dog looks under its own corner, so it turns only once past the edge.
        {"obj_dog", 1, 1, false},
        {"obj_dog", 1, 0, false},
        {"obj_dog", 1, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << ", " << c.gap << " px short");
        World w(ledge_room);
        auto* e = static_cast<obj_dog*>(w.spawn(c.kind, 100, ledge_floor));
        // The distance from the origin to the box's right edge differs by kind, so it is measured
        // and then used to place that edge exactly. With a gap of 2 the edge ends up at x = 142.
        const double half = e->bbox().right - e->x;
        e->x = ledge_x - c.gap - half;
        // The body is moved along with the instance, so that the step starts from the same place
        // for both.
        e->body->set_position(e->x, e->y);
        // A single pixel decides these cases, so a misplaced box has to stop the test before its
        // result is read.
        ASSERT_DOUBLE_EQ(e->bbox().right, ledge_x - c.gap);
        e->speed = c.speed;
        w.step();
        EXPECT_DOUBLE_EQ(e->speed, c.turns ? -c.speed : c.speed);
    }
}

TEST(HeadWalkers, PaceAShortFloorWithoutEverReachingItsEdge) {
    for (const char* kind : {"obj_spine_head", "obj_nup"}) {
        SCOPED_TRACE(kind);
        World w(ledge_room);
        auto* e = static_cast<obj_dog*>(w.spawn(kind, 100, ledge_floor));
        // They start out walking left, so changing the sign sends them right, where the ledge is.
        e->speed = -e->speed;  // toward the ledge
        double right = 0;
        int turns = 0;
        // The slower nup covers 400 * 0.7 = 280 px, more than twice the 128 px between wall and
        // ledge, so even it has time for three turns.
        for (int s = 0; s < 400; ++s) {
            const double before = e->speed;
            w.step();
            if (e->speed != before) ++turns;
            right = std::max(right, e->bbox().right);
            // Falling off would put it on the low floor at 64, far outside this margin of 1 px
            // around 48.
            ASSERT_NEAR(e->y, ledge_floor, 1);
        }
        EXPECT_GE(turns, 3);  // the ledge, the wall, the ledge ...
        // With the next check this holds the furthest reach of the box between 141.5 and 143.5:
        // short of the edge at 144, yet not turned back much too early.
        EXPECT_LT(right, ledge_x - 0.5);
        EXPECT_GT(right, ledge_x - 2.5);
    }
}

TEST(HeadWalkers, DieOnlyBelowZeroHpWithACoinAndTheBurst) {
    struct Case {
        const char* kind;
        double hp;
        bool dies;
    };
    // Each kind is tried at exactly 0 and just below it, because the limit is strict: 0 hp
    // survives the step and -0.5 does not.
    const Case cases[] = {
        {"obj_spine_head", 0, false},
        {"obj_spine_head", -1, true},
        {"obj_spine_head_jump", 0, false},
        {"obj_spine_head_jump", -0.5, true},
        {"obj_nup", 0, false},
        {"obj_nup", -0.5, true},
        {"obj_nup_flip", 0, false},
        {"obj_nup_flip", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " at hp " << c.hp);
        World w(floor_room);
        eng::Instance* e = w.spawn(c.kind, 120, floor_y);
        e->depth = 5;
        enemy(e).hp = c.hp;
        // Position and handle are taken before the step, since a death in that step leaves e
        // unusable afterwards.
        const double x = e->x, y = e->y;
        const eng::Handle h = e->handle();
        Tally t(w.game(), {"obj_coin1", "obj_dog_die_effect"});
        w.step();
        t.look();
        EXPECT_EQ(exists(w, h), !c.dies);
        EXPECT_EQ(t.made("obj_coin1"), c.dies ? 1 : 0);
        EXPECT_EQ(t.made("obj_dog_die_effect"), c.dies ? 1 : 0);
        if (!c.dies) continue;
        eng::Instance* coin = w.one("obj_coin1");
        eng::Instance* burst = w.one("obj_dog_die_effect");
        ASSERT_TRUE(coin && burst);
        EXPECT_DOUBLE_EQ(coin->xstart, x);
        // The coin starts 10 px above the origin of the dead enemy, so a death at y = 64 gives 54.
        // Its starting point is compared because the coin may have moved since.
        EXPECT_DOUBLE_EQ(coin->ystart, y - 10);
        EXPECT_EQ(coin->depth, 5);
        // The coin takes over the enemy's depth of 5, while the burst gets one less.
        EXPECT_EQ(burst->depth, 4);
    }
}

TEST(HeadWalkers, AMarkerOf120KillsASpikedHeadAndOneOf100LeavesItAtZero) {
    struct Case {
        const char* marker;
        bool dies;
    };
    // With 100 hp, a marker of 120 leaves -20, which kills, and one of 100 leaves exactly 0, which
    // does not.
    for (Case c : {Case{"obj_hp_120", true}, Case{"obj_hp_100", false}}) {
        SCOPED_TRACE(c.marker);
        std::vector<std::string> rows = floor_room;
        // The marker sits at the top left, well away from the head at x = 120, so the loss of hp
        // does not depend on the two touching.
        rows[1][2] = 'M';
        World w(rows, {{'M', c.marker}});
        eng::Instance* head = w.spawn("obj_spine_head", 120, floor_y);
        const eng::Handle h = head->handle();
        Tally t(w.game(), {"obj_coin1"});
        w.step(3);
        t.look();
        EXPECT_EQ(exists(w, h), !c.dies);
        EXPECT_EQ(t.made("obj_coin1"), c.dies ? 1 : 0);
        // The pointer is followed only in the case where the head survives.
        if (!c.dies) {
            EXPECT_DOUBLE_EQ(enemy(head).hp, 0);
        }
    }
}

TEST(HeadWalkers, ABulletTakesItsDamageAndFlashesWithoutTurningThem) {
    for (const char* kind : {"obj_spine_head", "obj_nup"}) {
        SCOPED_TRACE(kind);
        std::vector<std::string> rows{
            "#..............................#",
            "#..............................#",
            "#..P...........................#",
            "################################",
        };
        World w(rows);
        char_& p = ready_soldier(w);
        auto* e = static_cast<obj_dog*>(w.spawn(kind, p.x + 90, 48));
        const double full = e->hp, speed = e->speed;
        w.hold(global.Jkey);
        // Stops at the first loss of hp, so the difference checked below is the damage of one
        // bullet. If nothing hits within 40 steps, the assertion after the loop fails.
        for (int s = 0; s < 40 && e->hp == full; ++s) w.step();
        ASSERT_LT(e->hp, full);
        EXPECT_DOUBLE_EQ(full - e->hp, bullet_damage::gun1());
        EXPECT_DOUBLE_EQ(e->speed, speed);  // no anger: it walks on as it did
    }
}

TEST(FallingOut, AnEnemyThatDropsBelowTheRoomIsGoneWithNothingLeft) {
    // A hole through the floor in columns 6 to 13, wide enough for a walker to fall through.
    const std::vector<std::string> rows{
        "#....................#", "#....................#", "#....................#",
        "#....................#", "######........########",
    };
    for (const char* kind : {"obj_dog", "obj_spine_head", "obj_nup", "obj_nup_flip"}) {
        SCOPED_TRACE(kind);
        World w(rows);
        eng::Instance* e = w.spawn(kind, 10 * 16, 40);
        const eng::Handle h = e->handle();
        Tally t(w.game(), {"obj_coin1", "obj_dog_die_effect"});
        // below is the first step that ends with the whole box under the room, and gone the first
        // that ends without the enemy. If below were 60, gone would have to be 61: neither removed
        // while partly in view nor left falling.
        int below = -1, gone = -1;
        for (int s = 0; s < 300 && gone < 0; ++s) {
            w.step();
            t.look();
            // Liveness is asked through the handle first, so e is not touched once the enemy has
            // been removed.
            if (!exists(w, h))
                gone = s;
            else if (below < 0 && e->bbox().top >= w.game().room_height())
                below = s;
        }
        ASSERT_GE(gone, 0);
        EXPECT_EQ(gone, below + 1);  // the first step it begins down there
        EXPECT_EQ(t.made("obj_coin1"), 0);
        EXPECT_EQ(t.made("obj_dog_die_effect"), 0);
    }
}
