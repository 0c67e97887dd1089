// The standing dog: its turning on a timer, its single still frame, that it never walks,
// its stomp giving back a walking dog, and its hp threshold.
#include <gtest/gtest.h>

#include "enemies/enemy_room.h"
#include "game/enemies/enemi_flip_parent.h"
#include "game/enemies/stay/obj_dog_stay.h"

using enemy_test::Tally;
using enemy_test::World;

namespace {

const std::vector<std::string> floor_room{
    "#....................#", "#....................#", "#....................#",
    "#....................#", "######################",
};
// The ground fills the fifth row, index 4, and tiles are 16 high, so its top lies at 4 * 16 = 64.
constexpr double floor_y = 64;

obj_dog_stay* stay_dog(World& w, double x = 120) {
    return static_cast<obj_dog_stay*>(w.spawn("obj_dog_stay", x, floor_y));
}

}  // namespace

TEST(StandingDog, LooksLeft100ThenRight30Left150Right30) {
    struct Case {
        int steps;
        double facing;
    };
    // Each turn is pinned by the step before it and the step of it: 99 and 100, then 129 and 130,
    // 279 and 280. The gaps between turns alternate between 30 and 150 steps.
    const Case cases[] = {{1, -1},  {99, -1}, {100, 1},  {129, 1},  {130, -1}, {279, -1},
                          {280, 1}, {309, 1}, {310, -1}, {459, -1}, {460, 1}};
    World w(floor_room);
    obj_dog_stay* dog = stay_dog(w);
    int done = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // The table holds totals since the spawn, so only the difference is run, for example 29
        // steps from 100 to 129. The rows must stay in ascending order.
        w.step(c.steps - done);
        done = c.steps;
        EXPECT_EQ(dog->image_xscale, c.facing);
    }
}

TEST(StandingDog, ShowsItsOneFrameAndNeverWalks) {
    World w(floor_room);
    obj_dog_stay* dog = stay_dog(w);
    w.settle(*dog);
    const eng::Sprite* sheet = w.game().sprites().find("sprite_dog_stay");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->frame_count(), 1);
    EXPECT_EQ(dog->sprite, sheet);
    const double x = dog->x;
    // One round of turning takes 30 + 150 = 180 steps, so 300 steps cover both facings.
    for (int s = 0; s < 300; ++s) {
        w.step();
        ASSERT_EQ(dog->frame(), 0);
        ASSERT_NEAR(dog->x, x, 0.01);
    }
}

TEST(StandingDog, StompedItGetsUpAsAWalkingDogGoingRight) {
    World w(floor_room);
    obj_dog_stay* dog = stay_dog(w);
    w.settle(*dog);
    // An arbitrary value that must pass through both changes, standing dog to knocked-out form to
    // walking dog.
    dog->hp = 42;
    dog->flip = 1;
    w.step();
    EXPECT_EQ(w.count("obj_dog_stay"), 0);
    auto* form = dynamic_cast<obj_dog_flip*>(w.one("obj_dog_flip"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->image_xscale, -1);
    EXPECT_EQ(form->hp, 42);

    w.step(150);
    EXPECT_EQ(w.count("obj_dog_flip"), 0);
    EXPECT_EQ(w.count("obj_dog_stay"), 0);
    obj_dog* back = w.dog();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->hp, 42);
    // Settling first keeps the landing out of the distance measured from here.
    w.settle(*back);
    const double from = back->x;
    w.step(10);
    EXPECT_GT(back->x, from + 5);
    EXPECT_EQ(back->image_xscale, 1);
}

TEST(StandingDog, LivesAtZeroHpAndDiesBelowIt) {
    struct Case {
        double hp;
        bool dies;
    };
    // 0 and -1 sit on either side of the threshold, so a change from "below zero" to "zero or
    // less" fails the first case.
    for (Case c : {Case{0, false}, Case{-1, true}}) {
        SCOPED_TRACE(c.hp);
        World w(floor_room);
        obj_dog_stay* dog = stay_dog(w);
        dog->hp = c.hp;
        // The handle is taken while the dog lives. After its death the pointer may no longer be
        // used, but the handle can still be looked up.
        const eng::Handle h = dog->handle();
        Tally t(w.game(), {"obj_coin1", "obj_dog_die_effect"});
        w.step(2);
        t.look();
        EXPECT_EQ(w.game().get(h) == nullptr, c.dies);
        EXPECT_EQ(t.made("obj_coin1"), c.dies ? 1 : 0);
        EXPECT_EQ(t.made("obj_dog_die_effect"), c.dies ? 1 : 0);
    }
}
