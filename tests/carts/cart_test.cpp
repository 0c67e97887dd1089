// The walking carts on their own: meeting other carts, walls and the bridge tile,
// ledges, and what they kill and spoil on the way.
#include <gtest/gtest.h>

#include <algorithm>

#include "carts/cart_room.h"
#include "game/enemies/enemy.h"
#include "game/globals.h"
#include "game/level/carts/block_spine_am.h"
#include "game/level/coins/obj_coin5.h"

using cart_test::World;

namespace {

// Two rows of air over a floor whose top is at y = 48.
constexpr double floor_y = 48;

/** Moves a cart (and so, at its next step, its lid) to x. */
void put(trap_spine_go& cart, double x) {
    cart.x = x;
    cart.body->set_position(x, cart.body->y());
}

/** How far the second box starts past the first one's end. */
double gap(const eng::Instance& a, const eng::Instance& b) {
    return b.bbox().left - a.bbox().right;
}

}  // namespace

TEST(CartMeeting, BothTurnBeforeTheyTouchWhicheverKindsMeet) {
    struct Case {
        char going_right, going_left;
    };
    const Case cases[] = {{'R', 'L'}, {'R', 'R'}, {'L', 'L'}, {'L', 'R'}};
    for (const Case& c : cases)
        for (double shift : {0.0, 1.0}) {  // closing at 2 px a step, from an even and an odd gap
            SCOPED_TRACE(std::string(1, c.going_right) + " meets " + c.going_left +
                         (shift > 0 ? ", odd gap" : ", even gap"));
            std::vector<std::string> rows{
                "#..............................#", "#..............................#",
                "#..............................#", "################################"};
            rows[2][4] = c.going_right;
            rows[2][14] = c.going_left;
            World w(rows);
            trap_spine_go* a = w.carts().at(0);
            trap_spine_go* b = w.carts().at(1);
            a->speed = 1;
            b->speed = -1;
            put(*b, b->x + shift);
            double closest = gap(*a, *b);
            for (int i = 0; i < 200 && !(a->speed < 0 && b->speed > 0); ++i) {
                w.step();
                closest = std::min(closest, gap(*a, *b));
            }
            ASSERT_LT(a->speed, 0);
            ASSERT_GT(b->speed, 0);
            EXPECT_GE(closest, 1.0);
            const double parted = gap(*a, *b);
            w.step(20);
            EXPECT_NEAR(gap(*a, *b), parted + 40, 0.01);
        }
}

TEST(CartWalls, TurnsAtAWallButRollsThroughTheBridgeTile) {
    struct Case {
        const char* name;
        char tile;
        double turn_x;  // where its box's right side meets the first wall that turns it
    };
    const Case cases[] = {{"a plain wall", '#', 176 - 16}, {"the bridge tile", '=', 336 - 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows{"#....................#", "#..........X.........#",
                                      "#R.........X.........#", "######################"};
        std::replace(rows[1].begin(), rows[1].end(), 'X', c.tile);
        std::replace(rows[2].begin(), rows[2].end(), 'X', c.tile);
        World w(rows);
        trap_spine_go* cart = w.cart();
        double right_most = cart->x;
        int i = 0;
        for (; i < 600 && cart->speed > 0; ++i) {
            w.step();
            right_most = std::max(right_most, cart->x);
        }
        ASSERT_LT(cart->speed, 0);
        EXPECT_NEAR(right_most, c.turn_x, 0.01);
        // Back to the room's left wall, where it turns again: it shuttles.
        double left_most = cart->x;
        for (i = 0; i < 600 && cart->speed < 0; ++i) {
            w.step();
            left_most = std::min(left_most, cart->x);
        }
        ASSERT_GT(cart->speed, 0);
        EXPECT_NEAR(left_most, 16 + 16, 0.01);
    }
}

TEST(CartLedges, TurnsWhenTheFloorTwoPixelsAheadEnds) {
    // The floor runs from x = 32 to 144; the cart starts at x = 64 in either direction.
    struct Case {
        char kind;
        double first_turn, second_turn;
    };
    for (const Case& c :
         {Case{'R', 144 - 1 - 16, 32 + 1 + 16}, Case{'L', 32 + 1 + 16, 144 - 1 - 16}}) {
        SCOPED_TRACE(std::string(1, c.kind));
        std::vector<std::string> rows{"...........", "...........", "...X.......", "..#######.."};
        rows[2][3] = c.kind;
        World w(rows);
        trap_spine_go* cart = w.cart();
        for (double expected : {c.first_turn, c.second_turn}) {
            const double going = cart->speed;
            int i = 0;
            for (; i < 300 && cart->speed == going; ++i) w.step();
            ASSERT_NE(cart->speed, going);
            // The turn comes in the step the cart's box stood there; it has moved back once since.
            EXPECT_NEAR(cart->x - cart->speed, expected, 0.01);
        }
        EXPECT_NEAR(cart->y, floor_y, 0.01);
    }
}

TEST(CartKills, AnEnemyTwoPixelsAheadDiesWithItsCoin) {
    for (const char* kind : {"obj_dog", "obj_dog_flip"}) {
        SCOPED_TRACE(kind);
        World w({"#..................#", "#..................#", "#..R...............#",
                 "####################"});
        trap_spine_go* cart = w.cart();
        eng::Instance* enemy = w.game().create(kind, 200, floor_y);
        w.step();
        // Its box two pixels clear of the cart's front: out of reach of its own hazard test.
        const double dx = cart->bbox().right + 2 - enemy->bbox().left;
        enemy->x += dx;
        if (enemy->body) enemy->body->set_position(enemy->body->x() + dx, enemy->body->y());
        const eng::Handle h = enemy->handle();
        w.step();
        EXPECT_EQ(w.game().get(h), nullptr);
        EXPECT_EQ(w.game().all<obj_coin5>().size(), 1u);
    }
}

TEST(CartCoins, ACoinUnderTheCartSparklesAwayUncredited) {
    for (const char* kind : {"obj_coin1", "obj_coin2", "obj_coin5"}) {
        SCOPED_TRACE(kind);
        World w({"#..................#", "#..................#", "#..R...............#",
                 "####################"});
        const double balance = global.coina;
        auto* coin = static_cast<obj_coin5*>(w.game().create(kind, 200, floor_y - 6));
        const eng::Handle h = coin->handle();
        bool sparkled = false;
        for (int i = 0; i < 400 && w.game().get(h); ++i) {
            w.step();
            if (w.game().get(h) && coin->is_sparkle()) {
                sparkled = true;
                EXPECT_EQ(coin->depth, -99);
            }
        }
        EXPECT_TRUE(sparkled);
        EXPECT_EQ(w.game().get(h), nullptr);
        EXPECT_EQ(global.coina, balance);
    }
}

TEST(CartPause, TheCartAndItsLidStandStillWhileTheGameIsPaused) {
    World w({"#..................#", "#..................#", "#..R...............#",
             "####################"});
    trap_spine_go* cart = w.cart();
    block_spine_am* lid = cart->lid();
    w.step(5);
    global.c_gamepause = 1;
    w.step(2);
    const double x = cart->x;
    w.step(20);
    EXPECT_FALSE(static_cast<eng::Instance*>(cart)->active());  // not the hazard field
    EXPECT_FALSE(lid->active());
    EXPECT_EQ(cart->x, x);
    global.c_gamepause = 0;
    w.game().activate_all();
    w.step(10);
    EXPECT_NEAR(cart->x, x + 10, 0.01);
    EXPECT_NEAR(lid->x, cart->x, 0.01);
}
