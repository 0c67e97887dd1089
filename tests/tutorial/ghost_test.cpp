// The ghost demonstration in small rooms: the whole scene once the soldier walks in,
// its one start, and that it and the real game pass through each other.
#include <gtest/gtest.h>

#include "enemies/enemy_room.h"
#include "enemies/still_soldier.h"
#include "game/enemies/enemy.h"
#include "game/globals.h"
#include "game/player/tutorial/char_shadow.h"

using enemy_test::Tally;
using enemy_test::World;

namespace {

// The top of the floor: four open rows of 16 px lie above it, 4 * 16 = 64, so whatever is spawned
// at this y stands on the ground.
constexpr double floor_y = 64;
const std::vector<std::string> floor_rows{
    "#............................#", "#............................#",
    "#............................#", "#............................#",
    "##############################",
};

/** A soldier that stands where it is put, with a box the ghost's zone can see. */
eng::Instance* soldier(World& w, double x) {
    eng::Instance* s = w.spawn("test_still_soldier", x, floor_y);
    s->set_sprite("c1run");
    return s;
}

// The ghost stands at x = 100 with the soldier 70 px behind it, outside its zone, so the scene
// waits until a test moves him. The world has to stay the first member, because the two
// initializers after it spawn into it.
struct Scene {
    World w{floor_rows, {}, enemy_test::register_still_soldiers};
    char_shadow* ghost = static_cast<char_shadow*>(w.spawn("char_shadow", 100, floor_y));
    eng::Instance* walker = soldier(w, 30);
};

}  // namespace

TEST(Ghost, TheSoldierWalkingInStartsTheWholeSceneWhichLeavesOneRealCoinPerDog) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, double>> dogs;
    };
    const Case cases[] = {
        {"a dog hidden ahead", {{"obj_dog_shadow", 250}}},
        {"a dog that walks in from the start", {{"obj_dog_shadow1", 250}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        for (auto [kind, x] : c.dogs) s.w.spawn(kind, x, floor_y);
        // The real bomb and blast are watched beside the ghost's own, as the scene must make none
        // of them.
        Tally t(s.w.game(),
                {"obj_dog_flip_shadow", "obj_coin1", "char_boom_shadow", "char_bomb_explo_shadow",
                 "char_boom", "char_bomb_explo", "gun3effect1_shadow"});
        // Twenty quiet steps show that the ghost neither appears nor fires while the soldier is
        // outside its zone.
        s.w.step(20);
        t.look();
        EXPECT_FALSE(s.ghost->visible);
        EXPECT_EQ(t.made("gun3effect1_shadow"), 0);
        s.walker->x = 90;  // into the zone just behind the ghost
        bool gone = false;
        // The 1500 steps are just a ceiling: the loop ends on the step that finds the ghost gone.
        // The tally looks after each step so that things which come and go during the scene are
        // still counted.
        for (int step = 0; step < 1500 && !gone; ++step) {
            s.w.step();
            t.look();
            gone = s.w.count("char_shadow") == 0;
            // it stays while a knocked-out ghost dog still lies there
            if (!gone && s.w.count("obj_dog_flip_shadow") > 0) {
                // The ghost is held by a plain pointer, so it may be read only behind the test
                // that it still exists.
                ASSERT_DOUBLE_EQ(s.ghost->image_alpha, char_shadow::alpha);
            }
        }
        EXPECT_TRUE(gone);
        const int dogs = static_cast<int>(c.dogs.size());
        EXPECT_EQ(t.made("obj_dog_flip_shadow"), dogs);
        EXPECT_EQ(t.made("obj_coin1"), dogs);
        EXPECT_EQ(t.made("char_boom_shadow"), 1);
        EXPECT_EQ(t.made("char_bomb_explo_shadow"), 1);
        EXPECT_EQ(t.made("char_boom"), 0);
        EXPECT_EQ(t.made("char_bomb_explo"), 0);
        EXPECT_EQ(s.w.count("obj_dog_shadow") + s.w.count("obj_dog_shadow1"), 0);
    }
}

// The soldier stays in the zone, leaves for one step at step 30 and comes back at step 31. Neither
// the staying nor the second entry may start the scene anew, which would upset the count of nine
// shots in sixty steps.
TEST(Ghost, ItStartsOnceSoASoldierStayingInItsZoneDoesNotHoldItsFire) {
    Scene s;
    s.w.spawn("obj_dog_shadow", 400, floor_y);
    Tally t(s.w.game(), {"gun3effect1_shadow"});
    s.walker->x = 90;
    for (int step = 0; step < 60; ++step) {
        // out and back in again half-way
        if (step == 30) s.walker->x = 30;
        if (step == 31) s.walker->x = 90;
        s.w.step();
        t.look();
    }
    EXPECT_EQ(s.ghost->active, 1);
    EXPECT_EQ(t.made("gun3effect1_shadow"), 9);
}

// The ghost is started before there are dogs. Then two are placed about 300 px away and one at its
// own x: landing on that one must turn all three into knocked-out forms, with a single bounce and
// a single bomb.
TEST(Ghost, LandingOnOneGhostDogKnocksOutEveryOne) {
    Scene s;
    s.walker->x = 90;
    s.w.step();
    ASSERT_EQ(s.ghost->active, 1);
    s.w.spawn("obj_dog_shadow", 400, floor_y);
    s.w.spawn("obj_dog_shadow1", 420, floor_y);
    // one right under its feet
    s.w.spawn("obj_dog_shadow", s.ghost->x, floor_y);
    s.w.step(2);
    EXPECT_EQ(s.w.count("obj_dog_shadow") + s.w.count("obj_dog_shadow1"), 0);
    EXPECT_EQ(s.w.count("obj_dog_flip_shadow"), 3);
    EXPECT_EQ(s.ghost->bounce, 1);
    EXPECT_EQ(s.w.count("char_boom_shadow"), 1);
}

// Pairs each kind of shot or blast with dogs of both sides; a dog's hp may change only where both
// belong to the same side.
TEST(Ghost, ItsShotsAndBlastsAndTheRealOnesPassEachOthersDogs) {
    struct Case {
        const char* what;
        const char* dog;
        bool hurt;
    };
    const Case cases[] = {
        {"gun3effect2_shadow", "obj_dog_shadow", true},
        {"gun3effect2_shadow", "obj_dog", false},
        {"gun3effect2", "obj_dog_shadow", false},
        {"gun3effect2", "obj_dog", true},
        {"char_bomb_explo_shadow", "obj_dog_shadow1", true},
        {"char_bomb_explo_shadow", "obj_dog_flip_shadow", true},
        {"char_bomb_explo_shadow", "obj_dog", false},
        {"char_bomb_explo", "obj_dog_shadow1", false},
        {"char_bomb_explo", "obj_dog_flip_shadow", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " at " + c.dog);
        World w(floor_rows);
        global.Gun1_dame = 14;
        global.boom_dame = 30;
        auto* dog = static_cast<game::Enemy*>(w.spawn(c.dog, 200, floor_y));
        w.settle(*dog);
        const double hp = dog->hp;
        // The kind's name tells the two set-ups apart: a blast is made right on the dog, a shot 50
        // px to its left and facing it.
        const bool blast = std::string(c.what).find("explo") != std::string::npos;
        eng::Instance* it = w.spawn(c.what, blast ? dog->x : 150, blast ? dog->y : floor_y - 5);
        it->image_xscale = 1;
        // A blast acts where it stands, so two steps are enough; a shot needs the twelve to cross
        // the 50 px.
        w.step(blast ? 2 : 12);
        EXPECT_EQ(dog->hp != hp, c.hurt) << dog->hp;
    }
}

TEST(Ghost, ItsBulletsFlyOnPastTheViewAndEndAtTheRoomsEdge) {
    World w({"..............................................",
             "..............................................",
             "##############################################"});
    eng::Instance* shot = w.spawn("gun3effect2_shadow", 100, 20);
    shot->image_xscale = 1;
    // The shot is gone by the end of the test, so its end is checked through the handle, not the
    // pointer.
    const eng::Handle h = shot->handle();
    w.step(40);
    ASSERT_TRUE(w.game().get(h));
    EXPECT_GT(shot->x, w.game().view().x + w.game().view().width);
    const int room_w = 46 * 16;
    // At 7 px a step the shot is at 100 + 40 * 7 = 380 by now. The room is 736 px wide, so (736 -
    // 380) / 7 gives 50 whole steps, and 3 more carry it past the edge.
    w.step((room_w - 380) / 7 + 3);
    EXPECT_FALSE(w.game().get(h));
    EXPECT_EQ(w.count("gun3effect3_shadow"), 0);
}
