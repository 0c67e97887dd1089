// Spiked balls on ropes hurt by the hazard rules: the soldier in a ball's arc is hit
// when it swings into him, and a walking dog in it dies.
#include <gtest/gtest.h>

#include "game/enemies/obj_dog.h"
#include "game/globals.h"
#include "game/player/char_.h"
#include "support/test_game.h"
#include "swings/swing_room.h"

namespace {

using swings_test::Placed;

/** A floor from x = 0 to 480 with its top at 160, then the objects. */
std::vector<Placed> on_floor(std::vector<Placed> objects) {
    std::vector<Placed> all;
    for (int x = 0; x < 480; x += 16) all.push_back({"block", double(x), 160});
    all.insert(all.end(), objects.begin(), objects.end());
    return all;
}

TEST(SwingHazard, ABallSwingingIntoTheSoldierHurtsHim) {
    for (const char* kind : {"trap_swing_spine_r", "trap_swing_spine_big_r"}) {
        SCOPED_TRACE(kind);
        test::TestGame tg(test::TestGame::Real{});
        global = Globals{};
        // Hanging just clear of him, the ball swings right through him.
        tg.load_room(swings_test::room(
            on_floor({{"char", 150, 160}, {"trap_swing_center", 100, 40}, {kind, 116, 148}})));
        char_* soldier = tg->first<char_>();
        ASSERT_NE(soldier, nullptr);
        for (int i = 0; i < 300 && global.c_controll == 0; ++i) tg.step();
        const int hp = soldier->hp;
        int steps = 0;
        while (soldier->hit == 0 && steps++ < 200) tg.step();
        EXPECT_EQ(soldier->hit, 1) << "never hit";
        EXPECT_LT(soldier->hp, hp);
    }
}

TEST(SwingHazard, AWalkingDogInTheArcDies) {
    test::TestGame tg(test::TestGame::Real{});
    global = Globals{};
    tg.load_room(swings_test::room(on_floor(
        {{"trap_swing_center", 100, 40}, {"trap_swing_spine", 116, 150}, {"obj_dog", 120, 160}})));
    ASSERT_EQ(tg->count<obj_dog>(), 1);
    tg.step(200);
    EXPECT_EQ(tg->count<obj_dog>(), 0);
}

}  // namespace
