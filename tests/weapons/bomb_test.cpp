// The player's bomb: fuse, water, pause, and the blast it turns into.
#include <gtest/gtest.h>

#include "game/globals.h"
#include "game/player/weapons/char_boom.h"
#include "weapons/weapons_room.h"

namespace {

using weapons_test::World;

// clang-format off
const std::vector<std::string> ground_room = {
    "..........",
    "..........",
    "..........",
    "##########",
};
// clang-format on
constexpr double ground_top = 48;

char_boom& bomb_of(World& w) {
    auto* b = dynamic_cast<char_boom*>(w.one("char_boom"));
    if (!b) throw std::runtime_error("no bomb");
    return *b;
}

TEST(BombFuse, GoesOffWhenTheCountPassesTwentyFive) {
    struct Case {
        const char* name;
        bool on_ground;         // resting on a block
        bool enemy_beside;      // a body of a fuse kind touching its side
        bool on_enemy;          // resting on a fuse kind's body instead of the ground
        int frames_left_whole;  // the bomb is still whole after this many frames
    };
    // Contacts with other bodies are known from the first physics step on, so they
    // start counting one frame after the ground does.
    const Case cases[] = {
        {"ground only", true, false, false, 25},
        {"ground and an enemy beside", true, true, false, 13},
        {"on an enemy's back", false, false, true, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(c.on_ground ? ground_room : std::vector<std::string>{"..........", ".........."});
        double floor = c.on_ground ? ground_top : 24;
        // held dogs, their bodies exactly their boxes
        if (c.on_enemy) w.place("test_dog", 33, floor);
        if (c.enemy_beside) {
            // the bomb's body is 10 wide around its x: this one's left side touches it
            eng::Instance* e = w.place("test_dog", 45, floor);
            e->y += floor - e->bbox().bottom;
            e->body->set_position(e->x, e->y);
        }
        w.spawn("char_boom", 40, floor);
        w.step(c.frames_left_whole);
        ASSERT_EQ(w.count("char_boom"), 1);
        EXPECT_LE(bomb_of(w).time, 25);
        EXPECT_EQ(w.count("char_bomb_explo"), 0);
        double bx = bomb_of(w).x, by = bomb_of(w).y;

        w.step();
        EXPECT_EQ(w.count("char_boom"), 0);
        ASSERT_EQ(w.count("char_bomb_explo"), 1);
        eng::Instance* blast = w.one("char_bomb_explo");
        EXPECT_DOUBLE_EQ(blast->x, bx);
        EXPECT_DOUBLE_EQ(blast->y, by);
        EXPECT_EQ(blast->depth, 101);
        EXPECT_EQ(blast->frame(), 1);
        EXPECT_EQ(w.plays("s_char_boom_explo", 50), 1);
    }
}

TEST(BombFuse, CountsOnlyWhileResting) {
    World w({"..........", "..........", "..........", "..........", "..........", "..........",
             "##########"});
    w.spawn("char_boom", 40, 20);
    w.step(20);
    // still falling towards the ground 76 px below
    EXPECT_EQ(bomb_of(w).time, 0);
    w.step(25);
    ASSERT_EQ(w.count("char_boom"), 1);
    EXPECT_GT(bomb_of(w).time, 0);
    EXPECT_NEAR(bomb_of(w).y, 96, 1);
}

TEST(BombLook, ArmingSheetGivesWayToTheBlinkingOne) {
    World w(ground_room);
    w.spawn("char_boom", 40, ground_top);
    EXPECT_EQ(bomb_of(w).sprite->name, "timing_bomb1");
    w.step(20);
    EXPECT_EQ(bomb_of(w).sprite->name, "timing_bomb");
}

TEST(BombWater, SplashesWithoutExploding) {
    World w({"..........", "..........", "..........", "..........", "##########"});
    eng::Instance* pool = w.spawn("watter", 32, 40);
    w.spawn("char_boom", 40, 8);
    for (int i = 0; i < 60 && w.count("char_boom") == 1; ++i) w.step();
    EXPECT_EQ(w.count("char_boom"), 0);
    EXPECT_EQ(w.count("char_bomb_explo"), 0);
    ASSERT_EQ(w.count("watter_blast_effect"), 1);
    eng::Instance* splash = w.one("watter_blast_effect");
    EXPECT_NEAR(splash->x, 40, 0.5);
    EXPECT_DOUBLE_EQ(splash->y, pool->y);
}

TEST(BombRoomEdge, FallingOutOfTheRoomRemovesIt) {
    World w({"..........", ".........."});
    w.spawn("char_boom", 40, 8);
    w.step(120);
    EXPECT_EQ(w.count("char_boom"), 0);
    EXPECT_EQ(w.count("char_bomb_explo"), 0);
}

TEST(BombPause, BombAndBlastFreeze) {
    World w(ground_room);
    w.spawn("char_boom", 40, ground_top);
    w.step(10);
    int counted = bomb_of(w).time;
    double y = bomb_of(w).y;

    w.pause();
    w.step(60);
    ASSERT_EQ(w.count("char_boom"), 1);
    EXPECT_FALSE(bomb_of(w).active());
    EXPECT_FALSE(bomb_of(w).body->active());
    EXPECT_EQ(bomb_of(w).time, counted);
    EXPECT_DOUBLE_EQ(bomb_of(w).y, y);
    EXPECT_EQ(w.count("char_bomb_explo"), 0);

    w.resume();
    w.step(25 - counted);
    EXPECT_EQ(w.count("char_boom"), 1);
    w.step();
    ASSERT_EQ(w.count("char_bomb_explo"), 1);

    eng::Instance* blast = w.one("char_bomb_explo");
    w.step(2);
    double frame = blast->image_index;
    w.pause();
    w.step(30);
    EXPECT_EQ(w.count("char_bomb_explo"), 1);
    EXPECT_DOUBLE_EQ(blast->image_index, frame);
    w.resume();
    w.step(60);
    EXPECT_EQ(w.count("char_bomb_explo"), 0);
}

TEST(BombBlast, HarmfulFramesLastSeveralStepsThenItGoes) {
    World w(ground_room);
    eng::Instance* blast = w.spawn("char_bomb_explo", 40, ground_top);
    // the blast starts at frame 1 whatever its creator does afterwards
    EXPECT_EQ(blast->frame(), 1);
    blast->depth = 5;
    int harmful = 0;
    for (int i = 0; i < 200 && w.count("char_bomb_explo") == 1; ++i) {
        w.step();
        if (w.count("char_bomb_explo") == 0) break;
        EXPECT_EQ(blast->depth, 101);
        if (blast->image_index < 5) ++harmful;
    }
    EXPECT_EQ(w.count("char_bomb_explo"), 0);
    EXPECT_GE(harmful, 4);
}

}  // namespace
