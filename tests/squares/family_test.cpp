// What every hazard that moves in place shares: it is an ordinary member of the hazard
// family with no body, it freezes with the game, and it hurts and kills by its shape.
#include <gtest/gtest.h>

#include "enemies/enemy_room.h"
#include "game/level/squares/trap_cross.h"
#include "game/level/trap_spine.h"
#include "squares_room.h"

namespace {

using squares_test::Game;

// Two of the tests below run over this list, and each kind gets a game and room of its own, so a
// failure in one cannot disturb the next. A kind added here must satisfy both tests.
const char* const kinds[] = {"trap_square",          "trap_square_90",    "trap_square1",
                             "trap_square11_90",     "trap_square11",     "trap_square1r_90",
                             "trap_gear_go_right",   "trap_gear_go_left", "trap_cross",
                             "trap_cross_delay_100", "trap_cross_line",   "trap_fire1"};

TEST(MovingHazards, AreOrdinaryHazardsWithoutABody) {
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        Game g;
        g.load({{kind, 96, 64}});
        eng::Instance* made = g.exactly(kind).at(0);
        // Asserted, not merely expected, because the static_cast on the next line checks nothing
        // at run time and would misread an instance of another family.
        ASSERT_TRUE(made->is_a(g.kind("trap_spine")));
        EXPECT_EQ(static_cast<trap_spine*>(made)->is_boss, 0);
        EXPECT_EQ(made->body, nullptr);
        EXPECT_TRUE(made->sprite && made->sprite->precise) << "hurts by its exact shape";
    }
}

TEST(MovingHazards, FreezeWhilePausedAndGoOnWhereTheyWere) {
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        Game g;
        g.load({{kind, 96, 64}});
        eng::Instance* made = g.exactly(kind).at(0);
        g.tg.step(3);
        global.c_gamepause = 1;
        g.tg.step();
        EXPECT_FALSE(made->active());
        // Sampled after the step that froze the hazard, so the 30 steps that follow are compared
        // with the place where it stopped.
        const double x = made->x, angle = made->image_angle, index = made->image_index;
        g.tg.step(30);
        EXPECT_EQ(made->x, x);
        EXPECT_EQ(made->image_angle, angle);
        EXPECT_EQ(made->image_index, index);
        global.c_gamepause = 0;
        // The flag is cleared before the instances are woken. With the pause still set, the next
        // step would freeze them again.
        g.g().activate_all();
        g.tg.step(3);
        EXPECT_TRUE(made->active());
    }
}

TEST(MovingHazards, ARowOfCrossesFrozenBeforeItsFirstStepStillFindsItsWave) {
    Game g;
    // Comes after Game, whose constructor resets the globals, and before the load, so the crosses
    // have not taken a single step when they freeze.
    global.c_gamepause = 1;
    g.load({{"trap_cross_line", 48, 64}, {"trap_cross_line", 32, 64}});
    g.tg.step(5);
    global.c_gamepause = 0;
    g.g().activate_all();
    g.tg.step();
    // The list is in creation order and the room places x 48 before x 32, so index 1 is the left
    // cross.
    auto* left = static_cast<cross_base*>(g.exactly("trap_cross_line").at(1));
    auto* right = static_cast<cross_base*>(g.exactly("trap_cross_line").at(0));
    EXPECT_TRUE(left->playing());
    EXPECT_FALSE(right->playing());
}

TEST(MovingHazards, ADogWalkingIntoAGearDies) {
    enemy_test::World w({"..............", "..D......G....", "##############"},
                        {{'G', "trap_gear_go_left"}});
    obj_dog* dog = w.dog();
    ASSERT_NE(dog, nullptr);
    enemy_test::make_angry(*dog, 1);
    // The dog may be destroyed inside the loop, so its life is followed through a handle, which
    // gives null once it is gone. The raw pointer is not used after this.
    const eng::Handle h = dog->handle();
    enemy_test::Tally made(w.game(), {"obj_dog_die_effect"});
    for (int i = 0; i < 240 && w.game().get(h); ++i) {
        w.step();
        // Looks after each step, including the one in which the dog dies, as the loop condition is
        // not tested until afterwards.
        made.look();
    }
    EXPECT_EQ(w.game().get(h), nullptr);
    EXPECT_EQ(made.made("obj_dog_die_effect"), 1);
}

}  // namespace
