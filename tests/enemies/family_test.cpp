// The shared rules of the enemy families: the bomb latch, death thresholds and what a
// death leaves, the knock-out and its recovery, the hp markers and the pause freeze.
#include <gtest/gtest.h>

#include "enemies/enemy_room.h"
#include "game/enemies/enemi_flip_parent.h"
#include "game/enemies/kill_write.h"
#include "game/globals.h"

using enemy_test::Tally;
using enemy_test::World;

namespace {

// A floor on row 4 (top at y = 64), walls at both ends.
const std::vector<std::string> floor_room{
    "#....................#", "#....................#", "#....................#",
    "#....................#", "######################",
};
constexpr double floor_y = 64;

// Covers walking dogs and knocked-out forms alike. Pass only instances whose class derives from
// game::Enemy, as the cast gives null for others and the result is dereferenced unchecked.
game::Enemy& enemy(eng::Instance* i) {
    return *dynamic_cast<game::Enemy*>(i);
}

// Removed instances are freed at the end of a phase, so liveness goes by handle.
bool exists(World& w, eng::Handle h) {
    return w.game().get(h) != nullptr;
}

}  // namespace

// A hit is read from the hp lost, in multiples of global.boom_dame, and from the throw into the
// air. With a second blast 10 steps after the first the enemy still loses one boom_dame; with 30
// steps between them it loses two.
TEST(BombLatch, OneHitPerLatchHoweverManyBlasts) {
    struct Case {
        const char* name;
        const char* kind;
        int second_after;  // steps after the first hit; 0: no second blast
        int start_frame;   // the first blast's frame when it reaches the enemy
        int hits;
    };
    const Case cases[] = {
        {"one blast, however long it lasts", "obj_dog", 0, 1, 1},
        {"a second blast within the latch", "obj_dog", 10, 1, 1},
        {"a second blast after the latch", "obj_dog", 30, 1, 2},
        {"a blast already past its fourth frame", "obj_dog", 0, 5, 0},
        {"a knocked-out dog, blasted twice", "obj_dog_flip", 30, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(floor_room);
        eng::Instance* e = w.spawn(c.kind, 120, floor_y);
        w.settle(*e);
        // Far above the usual 160, because the loop below goes on reading e and the enemy has to
        // outlive both blasts.
        enemy(e).hp = 1000;
        const double rest_y = e->y;
        // The frame is set before the blast's first step, so the case with frame 5 meets the enemy
        // as a blast that is already too old to hurt.
        w.spawn("char_bomb_explo", e->x, e->y)->image_index = c.start_frame;
        double highest = e->y;
        for (int s = 1; s <= 70; ++s) {
            // Runs before step second_after + 1, so exactly second_after steps have passed: for 10
            // it is the 11th round. It uses the enemy's present position, since the first hit has
            // moved it.
            if (c.second_after && s == c.second_after + 1) w.spawn("char_bomb_explo", e->x, e->y);
            w.step();
            // y grows downward, so the smallest y is the highest point reached.
            highest = std::min(highest, e->y);
        }
        EXPECT_DOUBLE_EQ(enemy(e).hp, 1000 - c.hits * global.boom_dame);
        // The hit also throws it up; with no hit it stays on the floor.
        if (c.hits > 0) {
            EXPECT_LT(highest, rest_y - 10);
        } else {
            EXPECT_GT(highest, rest_y - 1);
        }
    }
}

// Pins the border on both sides for each kind: a dog dies at exactly 0 but lives at 0.5, while a
// knocked-out form still lives at 0 and needs a negative value to die.
TEST(Death, ThresholdsByKind) {
    struct Case {
        const char* kind;
        double hp;
        bool dies;
    };
    const Case cases[] = {
        {"obj_dog", 0, true},
        {"obj_dog", 0.5, false},
        {"obj_dog_flip", 0, false},
        {"obj_dog_flip", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " at hp " + std::to_string(c.hp));
        World w(floor_room);
        eng::Instance* e = w.spawn(c.kind, 120, floor_y);
        enemy(e).hp = c.hp;
        // Taken while the enemy surely exists. After the step e may point to a freed instance, so
        // only the handle is asked.
        const eng::Handle h = e->handle();
        Tally t(w.game(), {"obj_coin1", "obj_dog_die_effect"});
        w.step();
        t.look();
        EXPECT_EQ(exists(w, h), !c.dies);
        EXPECT_EQ(t.made("obj_coin1"), c.dies ? 1 : 0);
        EXPECT_EQ(t.made("obj_dog_die_effect"), c.dies ? 1 : 0);
    }
}

// The table also fixes which cause wins when two apply. Out of hp in water gives the coin and
// effect but no splash, and out of hp on a spike still gives one coin, not two.
TEST(Death, WhatEachWayOfDyingLeaves) {
    // Water in columns 5 to 9 (line at y = 66), spikes on the floor in columns 14 to 16.
    const std::vector<std::string> rows{
        "#....................#", "#....................#", "#....................#",
        "#.............^^^....#", "#####~~~~~############",
    };
    enum class Where { floor, water, spike };
    struct Case {
        const char* name;
        const char* kind;
        double hp;
        Where where;
        int coins, effects, splashes;
    };
    const Case cases[] = {
        {"out of hp", "obj_dog", 0, Where::floor, 1, 1, 0},
        {"drowned", "obj_dog", 160, Where::water, 0, 0, 1},
        {"out of hp as it falls in", "obj_dog", -5, Where::water, 1, 1, 0},
        {"on a spike", "obj_dog", 160, Where::spike, 1, 1, 0},
        {"out of hp on a spike", "obj_dog", 0, Where::spike, 1, 1, 0},
        {"killed by a kill write", "obj_dog_flip", -1, Where::floor, 1, 1, 0},
        {"knocked out onto a spike", "obj_dog_flip", 160, Where::spike, 1, 1, 0},
        {"knocked out into water", "obj_dog_flip", 160, Where::water, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(rows);
        // Puts the enemy in the middle of a column: 7 * 16 + 8 = 120 lies in the water and 15 * 16
        // + 8 = 248 on the middle spike. The 40 is plain floor in column 2.
        const double x = c.where == Where::water   ? 7 * 16 + 8
                         : c.where == Where::spike ? 15 * 16 + 8
                                                   : 40;
        // 72 is 6 px below the water line at 66, so the enemy starts already in the water instead
        // of having to fall in.
        const double y = c.where == Where::water ? 72 : floor_y;
        eng::Instance* e = w.spawn(c.kind, x, y);
        enemy(e).hp = c.hp;
        const eng::Handle h = e->handle();
        Tally t(w.game(), {"obj_coin1", "obj_dog_die_effect", "watter_blast_effect"});
        // Looks after each step, since a Tally sees only what is alive at that moment and an
        // effect may be gone by the end.
        for (int s = 0; s < 3; ++s) {
            w.step();
            t.look();
        }
        EXPECT_FALSE(exists(w, h));
        EXPECT_EQ(t.made("obj_coin1"), c.coins);
        EXPECT_EQ(t.made("obj_dog_die_effect"), c.effects);
        EXPECT_EQ(t.made("watter_blast_effect"), c.splashes);
    }
}

// Follows one dog through both swaps, from dog to form and back to a new dog. Each swap makes a
// new instance, so the old handle must stop resolving while hp and depth carry over.
TEST(KnockOut, CarriesFacingAndHpAndGetsUpWalkingRight) {
    World w(floor_room);
    obj_dog* dog = static_cast<obj_dog*>(w.spawn("obj_dog", 200, floor_y));
    w.settle(*dog);
    // Facing left, so the form's image_xscale of -1 shows the facing was carried, and the later
    // walk to the right shows that getting up does not keep it. The hp of 77 likewise differs from
    // a fresh dog's 160.
    dog->speed = -1;
    dog->hp = 77;
    dog->depth = 7;
    w.step();
    // Read before the step that swaps the dog for the form, so the 1.5 px tolerance below leaves
    // room for that step's movement.
    const double x = dog->x;
    const eng::Handle was = dog->handle();
    dog->flip = 1;
    w.step();

    EXPECT_FALSE(exists(w, was));
    auto* form = dynamic_cast<obj_dog_flip*>(w.one("obj_dog_flip"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->image_xscale, -1);
    EXPECT_EQ(form->hp, 77);
    EXPECT_EQ(form->depth, 7);
    EXPECT_NEAR(form->x, x, 1.5);
    const eng::Handle lying = form->handle();
    // It pops up and comes down where it was.
    w.step(10);
    EXPECT_LT(form->y, floor_y - 5);
    w.step(100);
    // Guards the reads of form that follow. The form must still lie there 110 steps after the swap
    // and be gone by 155, so a change to the knock-out time has to stay between these.
    ASSERT_TRUE(exists(w, lying));
    EXPECT_NEAR(form->y, floor_y, 1);
    EXPECT_NEAR(form->x, x, 1.5);

    w.step(45);
    EXPECT_FALSE(exists(w, lying));
    obj_dog* back = w.dog();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->hp, 77);
    EXPECT_EQ(back->depth, 7);
    EXPECT_EQ(back->angry(), 0);
    const double from = back->x;
    w.step(10);
    EXPECT_GT(back->x, from + 5);
    EXPECT_EQ(back->image_xscale, 1);
}

// Relies on the two thresholds: 0 hp is enough for a knocked-out form to live on but kills a dog.
// The stomp therefore delays the death, and the coin comes once, from the dog that gets up.
TEST(KnockOut, ADogStompedAtZeroHpLivesKnockedOutAndDiesOnGettingUp) {
    World w(floor_room);
    obj_dog* dog = static_cast<obj_dog*>(w.spawn("obj_dog", 120, floor_y));
    w.settle(*dog);
    // Built while the first dog is alive, so its opening look already counts that one and the
    // total of 2 includes it.
    Tally t(w.game(), {"obj_coin1", "obj_dog_die_effect", "obj_dog"});
    dog->hp = 0;
    dog->flip = 1;
    w.step();
    t.look();
    EXPECT_EQ(t.made("obj_coin1"), 0);
    ASSERT_EQ(w.count("obj_dog_flip"), 1);
    EXPECT_EQ(enemy(w.one("obj_dog_flip")).hp, 0);

    // Longer than the whole knock-out. The look in every step is needed to catch the second dog,
    // which gets up with 0 hp and is gone by the end.
    for (int s = 0; s < 160; ++s) {
        w.step();
        t.look();
    }
    EXPECT_EQ(w.count("obj_dog_flip"), 0);
    EXPECT_EQ(w.count("obj_dog"), 0);
    EXPECT_EQ(t.made("obj_dog"), 2);  // the first one and the one that got up
    EXPECT_EQ(t.made("obj_coin1"), 1);
    EXPECT_EQ(t.made("obj_dog_die_effect"), 1);
}

// A fresh dog has 160 hp, so one 120 marker leaves 40, two 50 markers leave 60, and 120 + 40 takes
// it to exactly 0, which is fatal.
TEST(HpMarkers, TakeTheirAmountsOnceFromLiveEnemies) {
    const std::map<char, std::string> markers{
        {'H', "obj_hp_120"}, {'h', "obj_hp_40"}, {'f', "obj_hp_50"}};
    struct Case {
        const char* name;
        const char* marks;
        const char* kind;
        double hp_after;  // of a survivor
        bool dies;
    };
    const Case cases[] = {
        {"one marker", "H", "obj_dog", 40, false},
        {"two markers add up", "ff", "obj_dog", 60, false},
        {"down to exactly zero kills a dog", "Hh", "obj_dog", 0, true},
        {"knocked-out forms are not live enemies", "Hh", "obj_dog_flip", 160, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows = floor_room;
        // Overwrites as many cells as there are marks, so the row keeps its width. The markers
        // hang in row 1, away from the enemy, because position plays no part in these cases.
        rows[1].replace(2, std::string(c.marks).size(), c.marks);
        World w(rows, markers);
        eng::Instance* e = w.spawn(c.kind, 120, floor_y);
        // Gives the form a known start, so an unchanged 160 shows that the markers passed it by.
        if (std::string(c.kind) == "obj_dog_flip") enemy(e).hp = 160;
        const eng::Handle h = e->handle();
        Tally t(w.game(), {"obj_coin1"});
        w.step();
        t.look();
        // Spawned after the markers have had their step. Its full 160 at the end shows that they
        // act once and do not wait for later arrivals.
        eng::Instance* later = w.spawn("obj_dog", 200, floor_y);
        w.step(5);
        EXPECT_EQ(exists(w, h), !c.dies);
        if (!c.dies) {
            EXPECT_DOUBLE_EQ(enemy(e).hp, c.hp_after);
        }
        EXPECT_EQ(t.made("obj_coin1"), c.dies ? 1 : 0);
        EXPECT_DOUBLE_EQ(enemy(later).hp, 160);
    }
}

TEST(PauseFreeze, AWalkerStopsWhilePausedAndWalksOnAfter) {
    World w(floor_room);
    obj_dog* dog = static_cast<obj_dog*>(w.spawn("obj_dog", 120, floor_y));
    w.settle(*dog);
    global.c_gamepause = 1;
    // One step lets the pause take hold before the position is read, so movement within this step
    // does not count against the freeze.
    w.step();
    const double x = dog->x, y = dog->y;
    w.step(20);
    EXPECT_FALSE(dog->active());
    EXPECT_EQ(dog->x, x);
    EXPECT_EQ(dog->y, y);

    global.c_gamepause = 0;
    // Clearing the flag is paired with waking the instances, because the pause has left the dog
    // inactive.
    w.game().activate_all();
    w.step(20);
    EXPECT_GT(dog->x, x + 15);
    EXPECT_NEAR(dog->y, y, 0.5);
}

// One call takes at most one victim from each group, here the first dog and the form. The second
// dog stands in the box too and keeps its 500 hp.
TEST(KillWrite, TheFirstLiveEnemyAndTheFirstKnockedOutFormInTheBoxDieWithTheirCoins) {
    World w(floor_room);
    eng::Instance* first = w.spawn("obj_dog", 100, floor_y);
    eng::Instance* second = w.spawn("obj_dog", 104, floor_y);
    eng::Instance* form = w.spawn("obj_dog_flip", 108, floor_y);
    eng::Instance* outside = w.spawn("obj_dog", 250, floor_y);
    // Each settle steps the whole world, so the others walk on meanwhile. This is why the box is
    // worked out from their positions afterwards and hp is set in a separate loop.
    for (eng::Instance* e : {first, second, form, outside}) w.settle(*e);
    for (eng::Instance* e : {first, second, form, outside}) enemy(e).hp = 500;
    const eng::Handle handles[] = {first->handle(), second->handle(), form->handle(),
                                   outside->handle()};
    Tally tally(w.game(), {"obj_coin1"});

    // A box over the three near ones, wherever settling left them.
    double l = first->x, r = first->x;
    for (eng::Instance* e : {second, form}) l = std::min(l, e->x), r = std::max(r, e->x);
    // The box ends at r + 4, so this keeps the fourth dog well clear of it. Without that margin
    // its survival would prove nothing.
    ASSERT_LT(r + 30, outside->x);
    EXPECT_EQ(game::kill_write(w.game(), l - 4, floor_y - 20, r + 4, floor_y), 2);
    // -1 is below both thresholds, whereas 0 would leave the knocked-out form alive. The write
    // only sets hp; the deaths and coins come with the next step.
    EXPECT_EQ(enemy(first).hp, -1);
    EXPECT_EQ(enemy(second).hp, 500);
    EXPECT_EQ(enemy(form).hp, -1);
    w.step();
    tally.look();
    EXPECT_FALSE(exists(w, handles[0]));
    EXPECT_TRUE(exists(w, handles[1]));
    EXPECT_FALSE(exists(w, handles[2]));
    EXPECT_TRUE(exists(w, handles[3]));
    EXPECT_EQ(tally.made("obj_coin1"), 2);
    // A box in the room's top-left corner, with no enemy in it, reports no victims.
    EXPECT_EQ(game::kill_write(w.game(), 0, 0, 10, 10), 0);
}

TEST(FallOut, WhatFallsOutOfTheRoomIsRemovedWithNothingLeft) {
    // A pit in the floor in columns 5 to 7 reaching the room's bottom.
    const std::vector<std::string> rows{
        "#....................#", "#....................#", "#....................#",
        "#....................#", "#####...##############",
    };
    for (const char* kind : {"obj_dog", "obj_dog_flip"}) {
        SCOPED_TRACE(kind);
        World w(rows);
        // x = 6 * 16 + 8 = 104 is the middle of the three-column pit, and y = 40 is above the
        // floor, so it drops straight in.
        eng::Instance* e = w.spawn(kind, 6 * 16 + 8, 40);
        const eng::Handle h = e->handle();
        Tally t(w.game(), {"obj_coin1", "obj_dog_die_effect", "watter_blast_effect"});
        bool left_room = false;
        for (int s = 0; s < 300 && exists(w, h); ++s) {
            // Checked before the step, while the handle still resolves. The top of the box must be
            // below the room, which tells a removal after a full fall from one that comes too
            // early.
            if (e->bbox().top > w.game().room_height()) left_room = true;
            w.step();
            t.look();
        }
        EXPECT_TRUE(left_room);
        EXPECT_FALSE(exists(w, h));
        EXPECT_EQ(t.made("obj_coin1"), 0);
        EXPECT_EQ(t.made("obj_dog_die_effect"), 0);
        EXPECT_EQ(t.made("watter_blast_effect"), 0);
    }
}
