// The drill boss: its hit points fall only by the white frames of its minions (300 leave
// it at 0 and fighting, the 301st ends it with one death), one frame's shot and bomb cost
// once, what each end leaves, the holes' timeline beside the soldier, and the mends: the
// holes stay in the room and out of its walls, a minion out of the room is gone, a minion struck
// from right above keeps a facing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/physics/physics.h"
#include "game/bosses/drill/drill_boss.h"
#include "game/bosses/drill/drill_minions.h"
#include "game/globals.h"
#include "game/level/block.h"
#include "game/player/char_.h"
#include "game/player/physics_tuning.h"
#include "support/ascii_room.h"
#include "support/test_game.h"

namespace {

/** '#' ground, 'P' the soldier, 'C' the controller on the cell's bottom, '^' a floor spike, '~'
 * water. */
std::string arena(const std::vector<std::string>& rows) {
    std::map<char, test::Marker> marks = test::soldier_marker();
    marks['C'] = {"obj_spine_head_trap1", 8, 16};
    marks['^'] = {"trap_spine1", 0, 0};
    marks['~'] = {"watter", 0, 2};
    return test::ascii_room(rows, marks);
}

const std::vector<std::string> floor_room{
    "##############################", "#............................#",
    "#............................#", "#............................#",
    "#............................#", "#............................#",
    "#.....P.................C....#", "##############################",
};

struct Fight {
    explicit Fight(const std::vector<std::string>& rows = floor_room) : tg(test::TestGame::Real{}) {
        tg.load_room(arena(rows));
        tg->physics().set_gravity(player_tuning::gravity);
        global.c_gamepause = 0;
        global.sfx = 1;
    }
    eng::Game& game() { return tg.game(); }
    void step(int n = 1) { tg.step(n); }
    int count(const std::string& kind) {
        return static_cast<int>(test::instances_named(game(), kind).size());
    }
    char_* player() { return game::find_player(game(), game::Frozen::include); }
    void put_player(double x) {
        char_* p = player();
        p->hp = p->hpmax = 50;
        test::put_at(*p, x, p->y);
    }
    boss_drill* walker(double x) {
        auto* m = game().create<boss_drill>(x, 112);
        step();
        return m;
    }
    test::TestGame tg;
};

}  // namespace

TEST(DrillBoss, ThreeHundredWhiteFramesLeaveItAtZeroTheNextEndsIt) {
    Fight f;
    f.step(30);
    ASSERT_EQ(global.boss_hp, obj_spine_head_trap1::full_hp);
    boss_drill* m = f.walker(100);
    m->hp = 1e9;  // it must outlive its own hits
    for (int i = 0; i < 300; ++i) {
        m->hit = 1;
        f.step();
    }
    EXPECT_EQ(global.boss_hp, 0);
    f.step(3);
    EXPECT_EQ(f.count("boss_drill_death"), 0) << "0 is not beaten";
    EXPECT_EQ(f.count("boss_drill"), 1);
    m->hit = 1;
    f.step(3);
    EXPECT_EQ(global.boss_hp, -10);
    EXPECT_EQ(f.count("boss_drill_death"), 1);
    EXPECT_EQ(f.count("boss_drill"), 0);
    EXPECT_EQ(f.count("obj_coin5"), 1) << "the end of the fight leaves its coin";
    f.step(obj_spine_head_trap1::gone_after + 1);
    EXPECT_EQ(f.count("obj_spine_head_trap1"), 0);
}

TEST(DrillBoss, AShotAndABombInOneFrameCostTenOnce) {
    Fight f;
    f.step(30);
    boss_drill* m = f.walker(100);
    f.step(20);
    const double before = global.boss_hp;
    f.game().create("gun3effect2", m->x, m->y - 6);
    f.game().create("char_bomb_explo", m->x, m->y - 6);
    f.step(3);
    EXPECT_EQ(global.boss_hp, before - drill::cost_per_white_frame);
}

TEST(DrillBoss, WhatEachEndLeavesAndCosts) {
    struct Case {
        const char* name;
        bool knocked_out;
        char under;  // what lies under it: '.', '^' or '~'
        bool by_hp;
        const char* coin;  // null: none
    };
    const Case cases[] = {
        {"hp below 0", false, '.', true, "obj_coin5"},
        {"a spike", false, '^', false, "obj_coin5"},
        {"water", false, '~', false, nullptr},
        {"knocked out, hp below 0", true, '.', true, "obj_coin5"},
        {"knocked out on a spike", true, '^', false, "obj_coin1"},
        {"knocked out in water", true, '~', false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows = floor_room;
        if (c.under == '^') rows[6][15] = '^';
        if (c.under == '~') {
            rows[6][15] = '~';
            rows[7][15] = '.';
            rows.push_back("##############################");
        }
        Fight f(rows);
        f.step(20);
        const double hp_before = global.boss_hp;
        game::Enemy* m = nullptr;
        if (c.knocked_out) {
            m = f.game().create<boss_drill_flip>(248, 104);
        } else {
            auto* walker = f.game().create<boss_drill>(248, 104);
            walker->speed = 0;  // it drops straight onto what lies under it
            m = walker;
        }
        if (c.by_hp) {
            f.step(30);
            m->hp = -1;
        }
        f.step(60);
        EXPECT_EQ(f.count("boss_drill") + f.count("boss_drill_flip"), 0);
        EXPECT_EQ(f.count("obj_coin5"), c.coin && std::string(c.coin) == "obj_coin5" ? 1 : 0);
        EXPECT_EQ(f.count("obj_coin1"), c.coin && std::string(c.coin) == "obj_coin1" ? 1 : 0);
        EXPECT_EQ(global.boss_hp, hp_before) << "a minion's own end costs the boss nothing";
    }
}

TEST(DrillBoss, HolesOpenBesideTheSoldierOnTheControllersSide) {
    Fight f;
    f.step(20);
    f.put_player(300);
    f.step();
    auto* c = f.game().first<obj_spine_head_trap1>();
    ASSERT_EQ(c->active, 1);
    EXPECT_EQ(global.c_boss_hp, 1);
    int leap_at = 0, shot_at = 0;
    double leap_x = 0, shot_x = 0;
    for (int t = 1; t <= 300 && !shot_at; ++t) {
        f.put_player(300);
        f.step();
        if (!leap_at && f.count("boss_drill_jump")) {
            leap_at = t;
            leap_x = f.game().first<boss_drill_jump>()->x;
        }
        if (!shot_at && f.count("boss_drill_jump_shot")) {
            shot_at = t;
            shot_x = f.game().first<boss_drill_jump_shot>()->x;
        }
    }
    EXPECT_EQ(leap_at, obj_spine_head_trap1::first_after);
    EXPECT_EQ(shot_at - leap_at, obj_spine_head_trap1::shot_after);
    // The controller stands right of him: the holes open on his right.
    EXPECT_DOUBLE_EQ(leap_x, 300 + obj_spine_head_trap1::leap_hole_from);
    EXPECT_DOUBLE_EQ(shot_x, 300 + obj_spine_head_trap1::shot_hole_from);
}

TEST(DrillBoss, HolesForADeadSoldierStayInTheRoom) {
    Fight f;
    f.step(20);
    f.put_player(300);
    f.step();
    ASSERT_EQ(f.game().first<obj_spine_head_trap1>()->active, 1);
    char_* p = f.player();
    for (int t = 0; t < 300; ++t) {
        p->x = -99;  // dead and waiting outside the room
        f.game().collision().update(*p);
        f.step();
        for (const char* kind : {"boss_drill_jump", "boss_drill_jump_shot"})
            for (eng::Instance* h : test::instances_named(f.game(), kind)) {
                EXPECT_GE(h->x, 0);
                EXPECT_LE(h->x, f.game().room_width() - 16);
                // the minion comes out at x + 8 on the floor, never inside the wall
                EXPECT_EQ(h->collision_point<block>(h->x + 8, h->y - 4, false, true), nullptr)
                    << "a hole at " << h->x << " in the wall";
            }
    }
    EXPECT_GE(f.count("boss_drill_jump") + f.count("boss_drill_jump_shot") + f.count("boss_drill") +
                  f.count("boss_drill_shot"),
              1);
}

TEST(DrillBoss, AMinionOutOfTheRoomIsGoneSoTheNextPairComes) {
    std::vector<std::string> rows = floor_room;
    rows[7][20] = rows[7][21] = '.';  // a pit out of the room's bottom
    Fight f(rows);
    f.step(20);
    f.put_player(300);
    f.step();
    auto* c = f.game().first<obj_spine_head_trap1>();
    ASSERT_EQ(c->active, 1);
    // The pair has been called and its leaping minion is over the pit.
    c->alarm[obj_spine_head_trap1::leap_hole] = -1;
    c->spam = 0;
    auto* m = f.game().create<boss_drill>(336, 100);
    m->speed = 0;
    int called = 0;
    for (int t = 1; t <= 200 && !called; ++t) {
        f.step();
        if (f.count("boss_drill_jump")) called = t;
    }
    EXPECT_EQ(f.count("boss_drill"), 0);
    EXPECT_GT(called, obj_spine_head_trap1::next_after) << "40 frames after it went";
}

TEST(DrillBoss, StruckFromRightAboveItKeepsAFacing) {
    Fight f;
    f.step(20);
    boss_drill* m = f.walker(200);
    f.step(30);
    f.put_player(m->x);
    m->hit = 1;
    f.step();
    EXPECT_NE(m->speed, 0);
    EXPECT_NE(m->image_xscale, 0);
}

TEST(DrillBoss, TheWreckIsThrownUpInsideTheRoomAndComesDownOnTheFloor) {
    // a deep arena, open to the sky
    std::vector<std::string> rows(6, floor_room[1]);
    rows.insert(rows.end(), floor_room.begin(), floor_room.end());
    rows[6] = floor_room[1];
    Fight f(rows);
    f.step(30);
    const double floor_y = 13 * 16;
    auto* m = f.game().create<boss_drill>(380, floor_y);
    f.step(5);
    m->hp = 1e9;
    global.boss_hp = 5;
    m->hit = 1;
    f.step(2);
    const auto deaths = test::instances_named(f.game(), "boss_drill_death");
    ASSERT_EQ(deaths.size(), 1u);
    eng::Instance* wreck = deaths.front();
    double highest = floor_y;
    for (int t = 0; t < boss_drill_death::length + 60; ++t) {
        f.step();
        highest = std::min(highest, wreck->y);
        ASSERT_GE(wreck->y, 0) << "thrown out of the room at step " << t;
    }
    EXPECT_LT(highest, floor_y - 16) << "it is thrown up";
    EXPECT_NEAR(wreck->y, floor_y, 2) << "and lies on the floor at the end";
}
