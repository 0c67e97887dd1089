// The exit capsule: one use saves once and carries the soldier on; the back key only
// while its door is still; and the whole fight, won by shots, out through the capsule.
#include <gtest/gtest.h>

#include "bosses/building_room.h"
#include "engine/input/keycodes.h"
#include "game/globals.h"
#include "game/player/char_draw_gui.h"
#include "game/player/teleporter/tele_effect.h"

using building_test::World;
using building_test::Yard;
using Door = boss_building_canon1::Door;

namespace {

constexpr double capsule_x = 104;  // the middle of column 6

Yard capsule_yard(const std::string& room, int depth = 0, bool next_built = true) {
    Yard y;
    y.rows = {
        "#..........#", "#..........#", "#..........#",
        "#..........#", "#.P...C....#", "############",
    };
    y.room_name = room;
    y.capsule_depth = depth;
    y.next_built = next_built;
    return y;
}

/** The soldier, with control, under the capsule. */
void stand_in(World& w) {
    w.arrive();
    w.put_player(capsule_x, 80);
    w.step();
}

void talk(World& w) {
    w.hold(eng::key::j);
    w.step();
    w.release(eng::key::j);
}

tele_effect* beam(World& w) {
    return w.game().first<tele_effect>();
}

}  // namespace

TEST(Capsule, OneUseSavesOnceWithThatFramesCoinsAndCarriesHimToTheNextRoom) {
    struct Case {
        std::string room;
        int depth;  // where it stands; -1 is also where it closes over him
        int next;
    };
    const Case cases[] = {{"Level_45", 0, 51}, {"Level_46", 0, 52}, {"Level_45", -1, 51}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room + " at depth " + std::to_string(c.depth));
        World w(capsule_yard(c.room, c.depth));
        stand_in(w);
        w.press(eng::key::i);
        ASSERT_EQ(w.count("char_boom"), 1);
        talk(w);
        boss_building_canon1* cap = w.capsule();
        ASSERT_EQ(cap->active, 1);
        EXPECT_EQ(w.count("char_boom"), 0);  // swept the moment it opened
        EXPECT_EQ(global.c_controll, 0);
        for (int i = 0; i < 100 && cap->door != Door::over; ++i) w.step();
        ASSERT_EQ(cap->door, Door::over);
        EXPECT_EQ(cap->depth, boss_building_canon1::inside_depth);
        EXPECT_EQ(beam(w), nullptr);
        global.coina = 40;
        global.coinb = 5;
        w.step();  // the first step of the closing: the save
        ASSERT_NE(beam(w), nullptr);
        EXPECT_EQ(beam(w)->room_go, c.next);
        EXPECT_EQ(beam(w)->tele_draw_self, 0);
        EXPECT_EQ(beam(w)->depth, 299);
        EXPECT_DOUBLE_EQ(beam(w)->y, cap->y - 32);
        for (char_draw_gui* hud : w.game().all<char_draw_gui>()) EXPECT_FALSE(hud->visible);
        EXPECT_EQ(cap->active, 0);
        global.coina = 96;  // later coins are not saved: there is no second save
        global.coinb = 12;
        int frames = 0;
        while (w.game().room_index() != c.next && frames++ < 200) w.step();
        EXPECT_EQ(w.game().room_index(), c.next);
        auto saved = w.saved();
        EXPECT_EQ(saved["Save_Room"], c.next);
        EXPECT_EQ(saved["coina"], 40);
        EXPECT_EQ(saved["coinb"], 5);
    }
}

TEST(Capsule, TheBackKeyWorksOnlyWhileTheDoorIsStill) {
    enum class When { opening_step, door_moving, shut_with_no_next_room };
    struct Case {
        When when;
        bool backs_out;
    };
    const Case cases[] = {
        {When::opening_step, true},
        {When::door_moving, false},
        {When::shut_with_no_next_room, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.when));
        const bool next = c.when != When::shut_with_no_next_room;
        World w(capsule_yard("Level_45", 0, next));
        stand_in(w);
        boss_building_canon1* cap = w.capsule();
        const eng::Handle first = cap->handle();
        if (c.when == When::opening_step) {
            w.hold(eng::key::j);
            w.hold(global.Kkey);
            w.step();
            w.release(eng::key::j);
            w.release(global.Kkey);
        } else {
            talk(w);
            if (c.when == When::door_moving) {
                w.step(4);
                ASSERT_NE(cap->image_speed, 0);
            } else {
                // the door shuts over him, nothing to go to: it stays shut, still active
                w.step(120);
                ASSERT_EQ(cap->door, Door::over);
                ASSERT_EQ(cap->image_speed, 0);
                ASSERT_EQ(cap->active, 1);
                ASSERT_EQ(beam(w), nullptr);
                EXPECT_EQ(global.c_controll, 0);
            }
            w.press(global.Kkey);
        }
        EXPECT_EQ(cap->delete_, c.backs_out ? 1 : 0);
        w.step(100);
        if (c.backs_out) {
            // opened and shut again around nobody, then a fresh idle capsule in its place
            EXPECT_EQ(w.game().get(first), nullptr);
            ASSERT_NE(w.capsule(), nullptr);
            EXPECT_EQ(w.capsule()->active, 0);
            EXPECT_EQ(w.capsule()->depth, 0);
            EXPECT_EQ(w.count("boss_building_canon1"), 1);
            EXPECT_EQ(global.c_controll, 1);
            EXPECT_EQ(beam(w), nullptr);
        } else {
            EXPECT_EQ(w.saved()["Save_Room"], 51);
        }
    }
}

TEST(BuildingFight, ShotsBeatTheBuildingAndItsCapsuleTakesHimToTheNextRoomsSave) {
    World w(building_test::standard_yard());
    w.arrive();
    char_* p = w.player();
    p->hp = p->hpmax = 50;
    // in front of the block, in its square: it wakes
    w.put_player(building_test::building_x - 110, building_test::floor_y);
    for (int i = 0; i < 200 && global.c_boss_hp == 0; ++i) w.step();
    ASSERT_EQ(global.c_boss_hp, 1);
    w.step(boss_building_1::wake_frames);
    ASSERT_EQ(w.game().first<boss_building_1>()->active, 1);
    global.boss_hp = 40;  // the last of a long fight
    w.hold(eng::key::j);
    for (int i = 0; i < 600 && w.count("boss_building_explotion1") == 0; ++i) w.step();
    w.release(eng::key::j);
    ASSERT_EQ(w.count("boss_building_explotion1"), 1);
    EXPECT_LT(global.boss_hp, 0);
    for (int i = 0; i < 400 && !w.capsule(); ++i) w.step();
    ASSERT_NE(w.capsule(), nullptr);

    // walk into the wreck, under the capsule
    for (int i = 0; i < 300 && global.c_controll == 0; ++i) w.step();
    w.hold(eng::key::d);
    for (int i = 0; i < 400 && p->x < w.capsule()->x - 2; ++i) w.step();
    w.release(eng::key::d);
    w.step(2);
    ASSERT_NEAR(p->x, w.capsule()->x, 8);
    const double coins = global.coina;
    talk(w);
    ASSERT_EQ(w.capsule()->active, 1);
    const int next = 51;
    for (int i = 0; i < 300 && w.game().room_index() != next; ++i) w.step();
    EXPECT_EQ(w.game().room_index(), next);
    auto saved = w.saved();
    EXPECT_EQ(saved["Save_Room"], next);
    EXPECT_EQ(saved["coina"], coins);
}
