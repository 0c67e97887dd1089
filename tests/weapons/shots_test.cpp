// Muzzle flashes, bullets, pellets and impacts, and the one rule by which bullets do damage.
#include <gtest/gtest.h>

#include <cmath>

#include "game/field_read.h"
#include "game/globals.h"
#include "game/level/trap_spine.h"
#include "weapons/weapons_room.h"

namespace {

using weapons_test::World;

// Ground along the bottom of a room wider than the view (288); shots fly at y = 40.
// clang-format off
const std::vector<std::string> open_room = {
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "..............................",
    "##############################",
};
// clang-format on
constexpr double shot_y = 40;

// The four values differ, so a bullet that read another gun's global would take the wrong amount
// of hp.
void set_gun_damage() {
    global.Gun1_dame = 3;
    global.Gun2_dame = 4;
    global.Gun3_dame = 8;
    global.Gun4_dame = 11;
}

double hp_of(eng::Instance* i) {
    return game::number_field(*i, "hp", 0);
}

/** Frames it was drawn white, one for each step it was hit in. */
int flashes_of(eng::Instance* i) {
    // The fallback is -1 and not 0, so a kind without the field cannot pass for one that was never
    // hit.
    return static_cast<int>(game::number_field(*i, "flashes", -1));
}

// Held enemies placed by their boxes' top-left corners, the shots' line through their middles.
constexpr double dog_top = shot_y - 6;
constexpr double flipped_top = shot_y - 4;

// One gun's chain of kinds: the flash makes the bullet, and the bullet leaves the impact where it
// ends.
struct Gun {
    const char* muzzle;
    const char* bullet;
    const char* impact;
    double speed;
    double enemy_damage;  // with the damage globals of set_gun_damage
    double boss_damage;
    double start_drop;  // the bullet starts this far below the flash
};
// The first four rows take their enemy damage from the globals 3, 4, 8 and 11; the last four have
// amounts of their own that match none of them. The gun4 kinds are absent because that gun fires
// three pellets and has its own Shotgun tests.
const Gun guns[] = {
    {"gun3effect1", "gun3effect2", "gun3effect3", 7, 3, 3, 0},
    {"gun7effect1", "gun7effect2", "gun7effect3", 7, 4, 4, 0},
    {"gun8effect1", "gun8effect2", "gun8effect3", 7, 8, 8, 0},
    {"gun9effect1", "gun9effect2", "gun9effect3", 7, 11, 14, 0},
    {"gun1effect1", "gun1effect2", "gun1effect3", 4, 5, 5, 1},
    {"gun2effect", "gun2effect2", "gun2effect3", 4, 7, 7, 0},
    {"gun5effect1", "gun5effect2", "gun5effect3", 5, 10, 10, 0},
    {"gun6effect1", "gun6effect2", "gun6effect3", 4, 25, 25, 0},
};

TEST(Guns, EachFlashFiresItsBulletAtItsSpeedInEitherFacing) {
    for (const Gun& g : guns)
        for (double facing : {1.0, -1.0}) {
            SCOPED_TRACE(std::string(g.muzzle) + (facing > 0 ? " right" : " left"));
            World w(open_room);
            w.spawn(g.muzzle, 144, shot_y, facing)->depth = -99;
            // The flash makes its bullet within this step, and the bullet has not moved yet when
            // the step ends, so its exact start can be checked.
            w.step();
            ASSERT_EQ(w.count(g.bullet), 1);
            eng::Instance* b = w.one(g.bullet);
            EXPECT_DOUBLE_EQ(b->x, 144);
            EXPECT_DOUBLE_EQ(b->y, shot_y + g.start_drop);
            EXPECT_EQ(b->image_xscale, facing);
            // The bullet takes over the depth that was given to the flash after it was created.
            EXPECT_EQ(b->depth, -99);
            w.step(4);
            // At speed 7 four steps cover 28 px: x is 172 facing right and 116 facing left.
            EXPECT_NEAR(b->x, 144 + 4 * g.speed * facing, 1e-6);
            EXPECT_NEAR(b->y, shot_y + g.start_drop, 1e-6);
            EXPECT_EQ(w.count(g.bullet), 1);
        }
}

TEST(Guns, FlashesShowForOneStepOrThreeAndMakeOneBullet) {
    const struct {
        const char* muzzle;
        const char* bullet;
        int shown;
    } cases[] = {{"gun3effect1", "gun3effect2", 1},
                 {"gun9effect1", "gun9effect2", 1},
                 {"gun1effect1", "gun1effect2", 3},
                 {"gun4effect1", "gun4effect2", 3},
                 {"gun6effect1", "gun6effect2", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.muzzle);
        World w(open_room);
        w.spawn(c.muzzle, 144, shot_y);
        int frames_alive = 0;
        // Ten steps is also the longest run in which gun4's pellet can still be counted at the
        // end, as it runs out in the eleventh step after its flash appears.
        for (int i = 0; i < 10; ++i) {
            w.step();
            // Counted after the step, so a flash shown for 1 is still there after the first step
            // and gone after the second.
            if (w.count(c.muzzle) == 1) ++frames_alive;
        }
        EXPECT_EQ(frames_alive, c.shown);
        EXPECT_EQ(w.count(c.bullet), 1);
    }
}

// Two enemies stand in line, the dog at x 176 and the flipped one at 240. A bullet from 150 must
// spend itself on the dog and leave the one behind untouched.
TEST(Guns, BulletDamagesTheFirstEnemyOnceAndEnds) {
    for (const Gun& g : guns) {
        SCOPED_TRACE(g.bullet);
        World w(open_room);
        set_gun_damage();
        eng::Instance* dog = w.place("test_dog", 176, dog_top);
        eng::Instance* flipped = w.place("test_dog_flip", 240, flipped_top);
        const double dog_hp = hp_of(dog);
        w.spawn(g.bullet, 150, shot_y);
        // Twenty steps are ample: even at speed 4 the bullet covers 80 px, and the dog is 26 px
        // away.
        for (int i = 0; i < 20 && w.count(g.bullet) == 1; ++i) w.step();
        EXPECT_EQ(w.count(g.bullet), 0);
        EXPECT_DOUBLE_EQ(hp_of(dog), dog_hp - g.enemy_damage);
        // One flash means that the dog was hit in a single step, which hp alone would not show.
        EXPECT_EQ(flashes_of(dog), 1);
        EXPECT_DOUBLE_EQ(hp_of(flipped), 100);
        EXPECT_EQ(flashes_of(flipped), 0);
        ASSERT_EQ(w.count(g.impact), 1);
        // The impact must stand by the dog's near side, far short of the second enemy.
        EXPECT_LE(w.one(g.impact)->x, 180);
    }
}

TEST(Guns, KnockedOutEnemiesAreHitToo) {
    World w(open_room);
    set_gun_damage();
    eng::Instance* flipped = w.place("test_dog_flip", 160, flipped_top);
    w.spawn("gun8effect2", 150, shot_y);
    w.step(5);
    // It starts with 100 hp, and gun8 takes the 8 set in Gun3_dame.
    EXPECT_DOUBLE_EQ(hp_of(flipped), 92);
    EXPECT_EQ(flashes_of(flipped), 1);
}

TEST(Guns, DamageIsReadAtTheMomentOfTheHit) {
    World w(open_room);
    set_gun_damage();
    eng::Instance* dog = w.place("test_dog", 200, dog_top);
    const double dog_hp = hp_of(dog);
    w.spawn("gun3effect1", 144, shot_y);
    // The bullet is made in the first step and moves in the second, to about x 151. It is still
    // well short of the dog at 200 when the damage changes from 3 to 9, so a value stored at
    // firing would give the wrong result.
    w.step(2);
    global.Gun1_dame = 9;
    w.step(10);
    EXPECT_DOUBLE_EQ(hp_of(dog), dog_hp - 9);
}

// The bullet starts on all three targets at once: the block covers x 64 to 80 and y 32 to 48, and
// both enemies overlap it there. Ending on one target must not keep the others from being hit in
// that same step, so both enemies lose 3 hp and three impacts appear.
TEST(Guns, OverBlockAndEnemyInOneStepBothCount) {
    // The block stands where the bullet flies; the dog overlaps it.
    World w({"..........", "..........", "....#.....", "..........", "##########"});
    set_gun_damage();
    eng::Instance* dog = w.place("test_dog", 66, dog_top);
    eng::Instance* flipped = w.place("test_dog_flip", 70, flipped_top);
    const double dog_hp = hp_of(dog);
    // A handle is kept because the bullet is removed in the coming step; looking it up afterwards
    // gives null, where a plain pointer could not be asked.
    const eng::Handle b = w.spawn("gun3effect2", 68, shot_y, -1)->handle();
    w.step();
    EXPECT_EQ(w.count("gun3effect2"), 0);
    EXPECT_EQ(w.game().get(b), nullptr);
    EXPECT_DOUBLE_EQ(hp_of(dog), dog_hp - 3);
    EXPECT_DOUBLE_EQ(hp_of(flipped), 97);
    auto impacts = w.all("gun3effect3");
    ASSERT_EQ(impacts.size(), 3u);
    // the ground's impact stands one pixel on in the facing, the others where it was
    EXPECT_DOUBLE_EQ(impacts[0]->x, 67);
    EXPECT_DOUBLE_EQ(impacts[1]->x, 68);
    EXPECT_DOUBLE_EQ(impacts[2]->x, 68);
    for (eng::Instance* i : impacts) {
        EXPECT_EQ(i->image_xscale, -1);
        EXPECT_EQ(i->depth, -100);
    }
}

// The same bullet can place its impact differently by target: gun1's stands one pixel higher on an
// enemy than on a boss part, and gun6's has depth -2 on an enemy but -100 on a boss part.
TEST(Guns, RackImpactsHaveTheirOwnPlaces) {
    struct Case {
        const char* bullet;
        const char* impact;
        bool on_boss;
        double dy;
        int depth;
    };
    const Case cases[] = {
        {"gun1effect2", "gun1effect3", false, -1, -100},
        {"gun1effect2", "gun1effect3", true, 0, -100},
        {"gun6effect2", "gun6effect3", false, 0, -2},
        {"gun6effect2", "gun6effect3", true, 0, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bullet) + (c.on_boss ? " on a boss part" : " on an enemy"));
        World w(open_room);
        if (c.on_boss) {
            // The cast is unchecked, so it relies on test_hazard being a kind of trap_spine.
            auto* part = static_cast<trap_spine*>(w.spawn("test_hazard", 150, 32));
            part->is_boss = 1;
        } else {
            w.place("test_dog", 150, dog_top);
        }
        // The bullet starts on its target, so a single step is enough for the impact.
        w.spawn(c.bullet, 156, shot_y);
        w.step();
        ASSERT_EQ(w.count(c.impact), 1);
        EXPECT_DOUBLE_EQ(w.one(c.impact)->y, shot_y + c.dy);
        EXPECT_EQ(w.one(c.impact)->depth, c.depth);
    }
}

// Ending the bullet and hurting the boss are separate results. An inactive boss part stops the
// bullet but costs no hp, while the burning patch lets it pass and still takes 3.
TEST(Guns, HazardsAndBossParts) {
    struct Case {
        const char* bullet;
        const char* hazard;
        int is_boss, active;
        bool ends;
        double boss_hp_lost;
    };
    const Case cases[] = {
        // the four guns: ordinary hazards stop them without effect
        {"gun3effect2", "test_hazard", 0, 0, true, 0},
        {"gun3effect2", "test_hazard", 1, 1, true, 3},
        {"gun3effect2", "test_hazard", 1, 0, true, 0},
        {"gun9effect2", "test_hazard", 1, 1, true, 14},
        // the see-through kinds let them pass, and a boss part among them still counts
        {"gun3effect2", "trap_spine12", 0, 0, false, 0},
        {"gun3effect2", "boss_wheal_fire", 1, 1, false, 3},
        // rack-only bullets pass every hazard but a boss part
        {"gun2effect2", "test_hazard", 0, 0, false, 0},
        {"gun2effect2", "trap_spine12", 0, 0, false, 0},
        {"gun2effect2", "test_hazard", 1, 1, true, 7},
        {"gun2effect2", "test_hazard", 1, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bullet) + " at " + c.hazard + " boss " +
                     std::to_string(c.is_boss) + " active " + std::to_string(c.active));
        World w(open_room);
        set_gun_damage();
        // Raised from 11 to 40 to show that gun9 does not use it against a boss part: the loss
        // stays 14.
        global.Gun4_dame = 40;
        // The boss values live in the shared globals, so they are set afresh for every case.
        global.boss_hp = 100;
        global.boss_hit = 0;
        // the solid half of the stand-in lies below its diagonal; the bullet meets it there.
        // A burning patch stands on the tile at its y, its flames rising above it.
        const bool patch = std::string(c.hazard) == "boss_wheal_fire";
        auto* h = static_cast<trap_spine*>(w.spawn(c.hazard, 160, patch ? 48 : 32));
        h->is_boss = c.is_boss;
        h->active = c.active;
        w.spawn(c.bullet, 166, shot_y);
        w.step();
        EXPECT_EQ(w.count(c.bullet), c.ends ? 0 : 1);
        EXPECT_DOUBLE_EQ(global.boss_hp, 100 - c.boss_hp_lost);
        // The mark is set by touching any boss part, even an inactive one that costs no hp, and
        // stays 0 for ordinary hazards.
        EXPECT_EQ(global.boss_hit, c.is_boss);
    }
}

TEST(Guns, HazardsCountByTheirShapeNotTheirBox) {
    World w(open_room);
    // the stand-in's upper-right half is empty: a bullet there is inside its box only
    w.spawn("test_hazard", 160, 32);
    // 12 px right and 2 px down from the hazard's corner lies above the diagonal. The bullets of
    // the test before this one start 6 right and 8 down, on the solid side.
    w.spawn("gun3effect2", 172, 34);
    w.step();
    EXPECT_EQ(w.count("gun3effect2"), 1);
}

TEST(Guns, BulletsIgnoreWaterAndThePlayer) {
    World w(open_room);
    // The water's line at 36 is above the shot at 40, so in three steps the bullet flies from 150
    // to about 171, inside the tile that begins at 160.
    w.spawn("watter", 160, 36);
    w.spawn("gun3effect2", 150, shot_y);
    w.step(3);
    EXPECT_EQ(w.count("gun3effect2"), 1);
    EXPECT_EQ(w.count("watter_blast_effect"), 0);
}

// How far past the edge a bullet may be depends on its kind: 1 px for gun3, 10 for gun2, while at
// 5 px gun4's pellet lives and gun9's bullet does not. The limit itself is still allowed, so 10
// lives and 10.5 ends.
TEST(Guns, ViewEdgesEndBulletsWithoutImpact) {
    struct Case {
        const char* bullet;
        double beyond;  // px past the view's right edge at the start
        bool lives_a_step;
    };
    const Case cases[] = {
        {"gun3effect2", 1, true},     {"gun3effect2", 1.5, false}, {"gun2effect2", 10, true},
        {"gun2effect2", 10.5, false}, {"gun4effect2", 5, true},    {"gun9effect2", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bullet) + " " + std::to_string(c.beyond));
        World w(open_room);
        // 288 is the view's right edge while the view stands at x 0.
        w.spawn(c.bullet, 288 + c.beyond, shot_y);
        w.step();
        EXPECT_EQ(w.count(c.bullet), c.lives_a_step ? 1 : 0);
        EXPECT_TRUE(w.all("gun3effect3").empty());
    }
}

TEST(Guns, TheViewMovingPastABulletEndsIt) {
    World w({"......................................", "......................................",
             "......................................", "######################################"});
    w.spawn("gun3effect2", 100, 20, -1);
    w.step();
    // The bullet flies left from 100, so moving the view's left edge to 100 leaves it outside by
    // more than the 1 px allowed to gun3.
    w.game().view().x = 100;
    w.step();
    EXPECT_EQ(w.count("gun3effect2"), 0);
}

// Leaving the view upwards or downwards does not end a bullet, unlike leaving it sideways. At 250
// it is under the view but still in the room; at 340 it is below the room's 20 rows of 16 px and
// is removed.
TEST(Guns, AboveOrBelowTheViewLivesOnButBelowTheRoomGoes) {
    struct Case {
        double y;
        bool lives;
    };
    // the view is 160 tall, the room 320
    const Case cases[] = {{-40, true}, {250, true}, {340, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        std::vector<std::string> tall(20, "..................");
        World w(tall);
        w.spawn("gun3effect2", 100, c.y);
        w.step(2);
        EXPECT_EQ(w.count("gun3effect2"), c.lives ? 1 : 0);
    }
}

TEST(Guns, PausedBulletsHangAndFlyOnTheSameWay) {
    World w(open_room);
    eng::Instance* b = w.spawn("gun7effect2", 150, shot_y, -1);
    w.step(2);
    double x = b->x;
    w.pause();
    w.step(20);
    EXPECT_FALSE(b->active());
    // The body has to be switched off along with the instance, or physics would carry the bullet
    // on during the pause.
    EXPECT_FALSE(b->body->active());
    EXPECT_DOUBLE_EQ(b->x, x);
    w.resume();
    w.step(2);
    EXPECT_TRUE(b->body->active());
    // Two steps at speed 7 to the left make 14 px, so neither speed nor direction was lost in the
    // pause.
    EXPECT_NEAR(b->x, x - 14, 1e-6);
}

TEST(Shotgun, ThreePelletsSpreadAndEndTogether) {
    World w(open_room);
    w.spawn("gun4effect1", 100, shot_y)->depth = -99;
    w.step();  // the flash fires the centre pellet
    ASSERT_EQ(w.count("gun4effect2"), 1);
    w.step();  // the centre pellet puts out its two side pellets
    ASSERT_EQ(w.count("gun4effect22"), 1);
    ASSERT_EQ(w.count("gun4effect21"), 1);
    eng::Instance* centre = w.one("gun4effect2");
    eng::Instance* down = w.one("gun4effect22");
    eng::Instance* up = w.one("gun4effect21");
    // The side pellets start where the centre one was fired, at the flash's x.
    EXPECT_DOUBLE_EQ(down->x, 100);
    // One more than the -99 passed on from the flash, so this pellet is drawn behind the centre
    // one.
    EXPECT_EQ(down->depth, -98);
    EXPECT_EQ(up->image_xscale, 1);

    std::vector<double> a_down;
    for (int i = 0; i < 4; ++i) {
        w.step();
        // The fallback of 99 appears in none of the expected values, so a missing field fails the
        // comparison.
        a_down.push_back(game::number_field(*down, "a", 99));
    }
    EXPECT_EQ(a_down, (std::vector<double>{0, 0, 0.5, 0.5}));
    EXPECT_DOUBLE_EQ(game::number_field(*up, "a", 99), -0.5);
    EXPECT_DOUBLE_EQ(centre->y, shot_y);
    // y grows downwards, so a larger y is lower on the screen.
    EXPECT_GT(down->y, shot_y);
    EXPECT_LT(up->y, shot_y);

    // all three run out in the same step, each leaving its spark
    w.step(4);
    // Ten steps have passed since the flash was placed, and this is the last moment at which all
    // three exist. The side pellets were made a step later than the centre one, yet must end with
    // it.
    EXPECT_EQ(w.count("gun4effect2") + w.count("gun4effect21") + w.count("gun4effect22"), 3);
    EXPECT_EQ(w.count("gun4effect3"), 0);
    w.step();
    EXPECT_EQ(w.count("gun4effect2") + w.count("gun4effect21") + w.count("gun4effect22"), 0);
    EXPECT_EQ(w.count("gun4effect3"), 3);
}

TEST(Shotgun, EachPelletDamagesOnItsOwn) {
    World w(open_room);
    eng::Instance* dog = w.place("test_dog", 130, dog_top);
    const double dog_hp = hp_of(dog);
    w.spawn("gun4effect1", 100, shot_y);
    // Twelve steps outlast the pellets, which run out in the eleventh, so all three have had their
    // chance to hit. At 6 hp apiece the dog loses 18.
    w.step(12);
    EXPECT_DOUBLE_EQ(hp_of(dog), dog_hp - 3 * 6);
}

TEST(Impacts, PlayOnceFromTheFirstFrameAndGo) {
    for (const char* kind : {"gun3effect3", "gun1effect3", "gun4effect3", "gun6effect3"}) {
        SCOPED_TRACE(kind);
        World w(open_room);
        eng::Instance* spark = w.spawn(kind, 100, shot_y);
        EXPECT_EQ(spark->frame(), 0);
        // The length of one pass in steps: 5 frames at 0.4 frames a step would give 12.5, rounded
        // up below to 13, because the impact goes at the end of a whole step.
        const double sheet_steps = spark->sprite->frame_count() / spark->sprite->speed;
        int steps = 0;
        // The cap keeps an impact that never removes itself from hanging the test.
        while (w.count(kind) == 1 && steps < 100) {
            w.step();
            ++steps;
        }
        EXPECT_EQ(w.count(kind), 0);
        EXPECT_EQ(steps, static_cast<int>(std::ceil(sheet_steps)));
    }
}

// A lower depth is drawn later, so by depth alone the bullet at -5000 would cover the impact at
// -100. The impact must still come after it in the recorded calls.
TEST(Impacts, DrawOverEverythingElseOfTheRoom) {
    World w(open_room);
    w.spawn("gun3effect3", 100, shot_y)->depth = -100;
    // drawn last of the ordinary pass, yet still under the impact
    w.spawn("gun3effect2", 100, shot_y)->depth = -5000;
    // Drops what was recorded before, so the positions found below belong to this step's drawing.
    w.renderer().clear_calls();
    w.step();
    int bullet_at = -1, impact_at = -1, n = 0;
    for (const auto& c : w.renderer().calls()) {
        if (c.what.starts_with("sprite:spr_gun3effect2:")) bullet_at = n;
        if (c.what.starts_with("sprite:spr_gun3effect3:")) impact_at = n;
        ++n;
    }
    // Without this a bullet that was not drawn would stay at -1, and the comparison below would
    // pass for any drawn impact.
    ASSERT_GE(bullet_at, 0);
    EXPECT_GT(impact_at, bullet_at);
}

TEST(Impacts, SoundsAtCreation) {
    const struct {
        const char* kind;
        int plays;
    } cases[] = {{"gun3effect3", 1}, {"gun7effect3", 1}, {"gun1effect3", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        World w(open_room);
        w.spawn(c.kind, 100, shot_y);
        // No step is run: the sound has to come from creating the impact.
        EXPECT_EQ(w.plays("s_bullet_explo", 51), c.plays);
        global.sfx = 0;
        w.spawn(c.kind, 100, shot_y);
        // The plays add up over the life of the world, so an unchanged count means that the second
        // impact was silent.
        EXPECT_EQ(w.plays("s_bullet_explo", 51), c.plays);
    }
}

}  // namespace
