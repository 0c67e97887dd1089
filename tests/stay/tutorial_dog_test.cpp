// The tutorial dog: its death by hp, in either form, ends the tutorial soldier's fight,
// and nothing else does; its longer anger on sight; it fights on through a pause; its
// knocked-out form gets up as the tutorial dog.
#include <gtest/gtest.h>

#include "enemies/enemy_room.h"
#include "enemies/still_soldier.h"
#include "game/enemies/stay/obj_dog1.h"
#include "game/globals.h"
#include "game/player/char_.h"

using enemy_test::register_still_soldiers;
using enemy_test::Tally;
using enemy_test::test_tutor;
using enemy_test::World;

namespace {

// Water in columns 5 to 9, spikes on the floor in columns 14 to 16.
const std::vector<std::string> rows{
    "#....................#", "#....................#", "#....................#",
    "#.............^^^....#", "#####~~~~~############",
};
constexpr double floor_y = 64;

// Gives access to hp through the shared base, for obj_dog1 and obj_dog_flip1 alike. Pass only
// instances that are enemies, since the result of the cast is dereferenced at once.
game::Enemy& enemy(eng::Instance* i) {
    return *dynamic_cast<game::Enemy*>(i);
}

}  // namespace

// Runs each way of dying in a world of its own and reads the outcome from the soldier's act. Coins
// are checked separately because they don't follow the fight: a spike death pays one and leaves
// the soldier walking.
TEST(TutorialDog, OnlyADeathByHpEndsTheFight) {
    enum class Where { floor, water, spike };
    struct Case {
        const char* name;
        const char* kind;
        double hp;
        Where where;
        bool stops;
        int coins;
    };
    // The two forms have different thresholds: obj_dog1 dies at 0 hp, while obj_dog_flip1 survives
    // 0 and dies at -1. The water and spike rows keep hp at 980, so hp can't be what kills there.
    const Case cases[] = {
        {"out of hp", "obj_dog1", 0, Where::floor, true, 1},
        {"out of hp knocked out", "obj_dog_flip1", -1, Where::floor, true, 1},
        {"still at zero knocked out", "obj_dog_flip1", 0, Where::floor, false, 0},
        {"drowned", "obj_dog1", 980, Where::water, false, 0},
        {"on a spike", "obj_dog1", 980, Where::spike, false, 1},
        {"knocked out into water", "obj_dog_flip1", 980, Where::water, false, 0},
        {"knocked out onto a spike", "obj_dog_flip1", 980, Where::spike, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(rows, {}, register_still_soldiers);
        // Far above the floor, out of the dog's sight.
        auto* tutor = static_cast<test_tutor*>(w.spawn("test_tutor", 300, 8));
        // A starting value other than "stop", so that a "stop" read at the end must have been set
        // during the steps.
        tutor->act = "walk";
        // The x values are tile centres: column 7 gives 120, the middle of the water, and column
        // 15 gives 248, the middle of the spikes. 40 is the centre of column 2, on bare floor.
        const double x = c.where == Where::water   ? 7 * 16 + 8
                         : c.where == Where::spike ? 15 * 16 + 8
                                                   : 40;
        // The water's row starts at 64, so 72 puts the dog 8 pixels down in it instead of on top.
        const double y = c.where == Where::water ? 72 : floor_y;
        eng::Instance* e = w.spawn(c.kind, x, y);
        enemy(e).hp = c.hp;
        Tally t(w.game(), {"obj_coin1"});
        for (int s = 0; s < 3; ++s) {
            w.step();
            t.look();
        }
        EXPECT_EQ(tutor->act, c.stops ? "stop" : "walk");
        EXPECT_EQ(t.made("obj_coin1"), c.coins);
    }
}

TEST(TutorialDog, DiesSafelyWhereThereIsNoTutorialSoldier) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
    };
    // Neither room holds a tutorial soldier, and the second has the ordinary one, who must not be
    // taken for him. The dog still has to die in the usual way, with its coin and its effect.
    const Case cases[] = {
        {"no soldier at all", {"#......#", "#......#", "########"}},
        {"an ordinary soldier", {"#.....P#", "#......#", "########"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(c.rows);
        // The centre of column 1, with the feet on the floor row's top at 2 * 16 = 32.
        eng::Instance* dog = w.spawn("obj_dog1", 24, 32);
        enemy(dog).hp = 0;
        Tally t(w.game(), {"obj_coin1", "obj_dog_die_effect"});
        w.step();
        t.look();
        EXPECT_EQ(w.count("obj_dog1"), 0);
        EXPECT_EQ(t.made("obj_coin1"), 1);
        EXPECT_EQ(t.made("obj_dog_die_effect"), 1);
    }
}

TEST(TutorialDog, StartsWith980AndStaysAngryTwiceAsLongOnSight) {
    struct Case {
        const char* kind;
        int angry_steps;
    };
    // The ordinary dog is the yardstick: the same scene has to give 50 steps for it and 100 for
    // the tutorial dog.
    for (Case c : {Case{"obj_dog", 50}, Case{"obj_dog1", 100}}) {
        SCOPED_TRACE(c.kind);
        // The soldier in column 8 stands at x = 136, which is 80 pixels to the right of the dog at
        // 56 and on the same floor.
        World w({"#..............................#", "#..............................#",
                 "#.......P......................#", "################################"});
        auto* dog = static_cast<obj_dog*>(w.spawn(c.kind, 56, 48));
        // The std::string makes this a comparison of text; two plain char pointers would compare
        // addresses.
        if (c.kind == std::string("obj_dog1")) {
            EXPECT_EQ(dog->hp, 980);
        }
        int steps = 0;
        // Stops at the very step the anger begins, so the countdown below starts from a known
        // point. The limit of 5 keeps a dog that never notices him from looping forever, and the
        // assertion then fails.
        while (dog->angry() == 0 && steps < 5) {
            w.step();
            ++steps;
        }
        ASSERT_EQ(dog->angry(), 1);
        // Without the soldier nothing renews the anger.
        w.game().first<char_>()->destroy();
        // One step short of the full time the dog must still be angry, and the next step must end
        // it: 49 and 50, or 99 and 100.
        w.step(c.angry_steps - 1);
        EXPECT_EQ(dog->angry(), 1);
        w.step();
        EXPECT_EQ(dog->angry(), 0);
    }
}

TEST(TutorialDog, FightsOnThroughAPause) {
    struct Case {
        const char* kind;
        bool frozen;
    };
    for (Case c : {Case{"obj_dog", true}, Case{"obj_dog1", false}}) {
        SCOPED_TRACE(c.kind);
        World w(rows);
        eng::Instance* dog = w.spawn(c.kind, 40, floor_y);
        w.settle(*dog);
        // The pause comes after settling, so any change in x from here on is walking and not the
        // landing.
        global.c_gamepause = 1;
        const double x = dog->x;
        w.step(10);
        EXPECT_EQ(!dog->active(), c.frozen);
        if (c.frozen) {
            EXPECT_NEAR(dog->x, x, 0.01);
        } else {
            EXPECT_GT(dog->x, x + 5);
        }
    }
}

TEST(TutorialDog, KnockedOutItGetsUpAsTheTutorialDog) {
    World w(rows);
    auto* dog = static_cast<obj_dog1*>(w.spawn("obj_dog1", 40, floor_y));
    w.settle(*dog);
    // Differs from the 980 it starts with, so a dog that got up with fresh hp would be noticed.
    dog->hp = 500;
    dog->flip = 1;
    w.step();
    EXPECT_EQ(w.count("obj_dog1"), 0);
    ASSERT_EQ(w.count("obj_dog_flip1"), 1);
    EXPECT_EQ(w.count("obj_dog_flip"), 0);
    // Long enough for the knocked-out form to be over. The ordinary obj_dog is counted too, since
    // getting up as the wrong kind would otherwise go unseen.
    w.step(150);
    EXPECT_EQ(w.count("obj_dog_flip1"), 0);
    EXPECT_EQ(w.count("obj_dog"), 0);
    ASSERT_EQ(w.count("obj_dog1"), 1);
    EXPECT_EQ(enemy(w.one("obj_dog1")).hp, 500);
}
