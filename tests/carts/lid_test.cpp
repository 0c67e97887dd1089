// The cart's lid: ground on top of the spikes that goes while the soldier touches
// the cart and comes back once he is clear of the cart and of the lid's place.
#include <gtest/gtest.h>

#include "carts/cart_room.h"
#include "game/globals.h"
#include "game/level/block.h"
#include "game/level/carts/block_spine_am.h"
#include "game/player/char_.h"

using cart_test::World;

namespace {

const std::vector<std::string> corridor{"#..................#", "#..................#",
                                        "#..................#", "#..................#",
                                        "#P.......R.........#", "####################"};

/** Holds the soldier with his box's left side and bottom at (left, bottom), at rest. */
void hold_soldier(World& w, double left, double bottom) {
    char_* p = w.game().first<char_>();
    const eng::Box b = p->bbox();
    p->x = left + (p->x - b.left);
    p->y = bottom + (p->y - b.bottom);
    p->body->set_position(p->x, p->y);
    p->body->set_velocity(0, 0);
}

}  // namespace

TEST(CartLid, SitsOnTheCartAsGroundAndTravelsWithIt) {
    World w(corridor);
    trap_spine_go* cart = w.cart();
    block_spine_am* lid = cart->lid();
    ASSERT_NE(lid, nullptr);
    EXPECT_TRUE(lid->is_a(w.game().registry().of<block>()));
    EXPECT_EQ(lid->depth, cart->depth - 1);
    EXPECT_NE(cart->joint, 0);
    w.step(40);
    ASSERT_EQ(cart->lid(), lid);
    EXPECT_NEAR(lid->x, cart->x, 0.01);
    EXPECT_NEAR(lid->y, cart->y - 32, 0.01);
    EXPECT_NEAR(lid->bbox().bottom, cart->bbox().top, 0.01);
}

TEST(CartLid, TheSoldierDroppedOnTheLidStandsOnIt) {
    World w(corridor);
    trap_spine_go* cart = w.cart();
    char_* p = w.game().first<char_>();
    w.step();
    // He is not carried (no riding joint on a lid), so look while he is still over it.
    const double half = (p->bbox().right - p->bbox().left) / 2;
    hold_soldier(w, cart->x - half, cart->lid()->bbox().top - 4);
    for (int i = 0; i < 10; ++i) {
        w.step();
        ASSERT_NE(cart->lid(), nullptr) << "step " << i;
    }
    EXPECT_NEAR(p->bbox().bottom, cart->lid()->bbox().top, 1.0);
    EXPECT_EQ(p->phy_joint, 0);  // stands on it, never rides it
}

TEST(CartLid, GoesWhileHeTouchesTheCartAndComesBackOnlyWhenHeIsClearOfItsPlace) {
    World w(corridor);
    trap_spine_go* cart = w.cart();
    w.step();
    struct Case {
        const char* where;
        double left_from_cart, bottom_from_cart_top;  // his box against the cart's box
        bool lid;
    };
    // One step after another, in this order: the lid goes, stays gone, comes back.
    const Case cases[] = {
        {"against the cart's side, inside its box", 30, 10, false},
        {"above the cart, where the lid goes", 4, -2, false},
        {"well clear of both", 120, 0, true},
        {"in the lid, with the lid there", 4, -2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        for (int i = 0; i < 3; ++i) {
            const eng::Box box = cart->bbox();
            hold_soldier(w, box.left + c.left_from_cart, box.top + c.bottom_from_cart_top);
            w.step();
        }
        EXPECT_EQ(cart->lid() != nullptr, c.lid);
        EXPECT_EQ(cart->joint != 0, c.lid);
    }
}

TEST(CartLid, TheSoldierInTheCartsWayIsHurtByItsSpikes) {
    World w(corridor);
    trap_spine_go* cart = w.cart();
    char_* p = w.game().first<char_>();
    for (int i = 0; i < 300 && global.c_controll == 0; ++i) w.step();
    ASSERT_NE(global.c_controll, 0);
    const int hp = p->hp;
    hold_soldier(w, cart->bbox().right + 4, cart->bbox().bottom);
    for (int i = 0; i < 10 && p->hp == hp; ++i) w.step();
    EXPECT_LT(p->hp, hp);
}
