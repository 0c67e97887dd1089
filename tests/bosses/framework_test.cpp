// What every fight shares: the pool of hit points, the one-frame flash, the end test,
// the trigger, the rules for a dead player, and a fight that plays the same undrawn.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bosses/boss_room.h"
#include "game/bosses/framework/boss_fight.h"
#include "game/globals.h"

using boss_test::Arena;
using boss_test::World;

namespace {

// A closed arena: the wheel stands at x = 88 on the floor at y = 96.
const std::vector<std::string> arena = {
    "#..................#", "#..................#", "#..................#", "#..................#",
    "#..................#", "#.P...W............#", "####################",
};

/** A bullet of gun 1 that meets the wheel's middle in its next step. */
void shoot_wheel(World& w) {
    boss_wheal_idle* wheel = w.wheel();
    w.spawn("gun3effect2", wheel->x - 6, wheel->y - 18, 1);
}

}  // namespace

TEST(BossShots, EveryShotFlashesTheWholeBossForOneFrameAndOnlyAnActivePartLosesHp) {
    struct Case {
        int active;
        double lost;
    };
    const Case cases[] = {{0, 0}, {1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("active " + std::to_string(c.active));
        World w(arena);
        global.Gun1_dame = 3;
        boss_wheal_idle* wheel = w.wheel();
        wheel->active = c.active;
        wheel->pilot = 1;  // the pilot on top is a part of the picture too
        w.spawn("boss_wheal_pilot", 150, 40);
        w.step();
        EXPECT_EQ(w.drawn("spr_wheal_idle", true), 0);
        shoot_wheel(w);
        w.step();
        EXPECT_DOUBLE_EQ(global.boss_hp, boss_wheal_idle::full_hp - c.lost);
        EXPECT_EQ(w.count("gun3effect2"), 0);
        // every part drew white in the frame of the hit
        EXPECT_EQ(w.drawn("spr_wheal_idle", true), 1);
        EXPECT_EQ(w.drawn("spr_wheal_spine1", true), 1);
        EXPECT_EQ(w.drawn("spr_wheal_pilot", true), 1);
        w.step();
        EXPECT_EQ(w.drawn("spr_wheal_idle", true), 0);
        EXPECT_EQ(w.drawn("spr_wheal_spine1", true), 0);
        EXPECT_EQ(w.drawn("spr_wheal_pilot", true), 0);
        EXPECT_EQ(w.drawn("spr_wheal_idle", false), 1);
    }
}

TEST(BossShots, TwoShotsInOneFrameFlashOnceAndBothCount) {
    World w(arena);
    global.Gun1_dame = 3;
    w.wheel()->active = 1;
    shoot_wheel(w);
    shoot_wheel(w);
    w.step();
    EXPECT_DOUBLE_EQ(global.boss_hp, boss_wheal_idle::full_hp - 6);
    EXPECT_EQ(w.drawn("spr_wheal_idle", true), 1);
    EXPECT_EQ(global.boss_hit, 0);
    w.step();
    EXPECT_EQ(w.drawn("spr_wheal_idle", true), 0);
}

TEST(BossShots, ABombBlastOnABossPartCostsNothing) {
    World w(arena);
    boss_wheal_idle* wheel = w.wheel();
    wheel->active = 1;
    w.spawn("char_bomb_explo", wheel->x, wheel->y - 10);
    for (int i = 0; i < 20; ++i) {
        w.step();
        ASSERT_DOUBLE_EQ(global.boss_hp, boss_wheal_idle::full_hp);
        ASSERT_EQ(global.boss_hit, 0);
    }
}

TEST(BossEnd, EachRuleAtOneZeroAndMinusOne) {
    using game::boss::EndAt;
    struct Case {
        EndAt limit;
        double hp;
        bool beaten;
    };
    const Case cases[] = {
        {EndAt::zero_or_less, 1, false}, {EndAt::zero_or_less, 0, true},
        {EndAt::zero_or_less, -1, true}, {EndAt::below_zero, 1, false},
        {EndAt::below_zero, 0, false},   {EndAt::below_zero, -1, true},
    };
    for (const Case& c : cases) {
        global.boss_hp = c.hp;
        EXPECT_EQ(game::boss::beaten(c.limit), c.beaten)
            << "hp " << c.hp << (c.limit == EndAt::zero_or_less ? " at or below 0" : " below 0");
    }
}

TEST(BossEnd, TheWheelFallsAtZeroNotAtOne) {
    const struct {
        double hp;
        bool falls;
    } cases[] = {{1, false}, {0, true}, {-1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("hp " + std::to_string(c.hp));
        World w(arena);
        global.boss_hp = c.hp;
        w.step();
        EXPECT_EQ(w.wheel() == nullptr, c.falls);
        EXPECT_EQ(w.count("boss_wheal_death"), c.falls ? 1 : 0);
    }
}

TEST(BossFight, CreationAndARetryStartAFullFightWithNoFlashAndNoBar) {
    World w(arena);
    EXPECT_DOUBLE_EQ(global.boss_hp, boss_wheal_idle::full_hp);
    w.arrive();
    w.wake_wheel();
    global.boss_hp = 1200;
    global.boss_hit = 1;
    ASSERT_EQ(global.c_boss_hp, 1);
    w.game().restart_room();
    w.step();
    EXPECT_DOUBLE_EQ(global.boss_hp, boss_wheal_idle::full_hp);
    EXPECT_EQ(global.boss_hit, 0);
    EXPECT_EQ(global.c_boss_hp, 0);
    ASSERT_NE(w.wheel(), nullptr);
    EXPECT_EQ(w.wheel()->active, 0);
}

TEST(BossTrigger, TheSoldierInTheBoxWakesItOnceAndADeadOneNever) {
    struct Case {
        const char* name;
        double dx, dy;  // where the soldier stands from the wheel's origin
        bool dead;
        bool wakes;
    };
    const Case cases[] = {
        {"in the box", 100, 0, false, true},
        {"beyond its right end", 140, 0, false, false},
        {"behind it", -30, 0, false, false},
        {"in the box but dead", 100, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(arena);
        w.arrive();
        boss_wheal_idle* wheel = w.wheel();
        w.put_player(wheel->x + c.dx, wheel->y + c.dy);
        if (c.dead) w.player()->hp = 0;
        w.step();
        EXPECT_EQ(global.c_boss_hp, c.wakes ? 1 : 0);
        EXPECT_EQ(wheel->triggered, c.wakes ? 1 : 0);
        if (!c.wakes) continue;
        EXPECT_EQ(wheel->sprite, boss_test::sheet(w.game(), "spr_wheal_spine"));
        EXPECT_EQ(wheel->active, 0);
        w.step(99);
        EXPECT_EQ(wheel->active, 0);
        w.step();
        EXPECT_EQ(wheel->active, 1);
        EXPECT_GT(wheel->speed, 0);
        EXPECT_EQ(wheel->run, 1);
    }
}

TEST(BossTarget, OnlyALivePlayerInsideTheRoomIsAimedAt) {
    World w(arena);
    w.arrive();
    char_* p = w.player();
    EXPECT_EQ(game::boss::target(w.game()), p);
    p->hp = 0;
    EXPECT_EQ(game::boss::target(w.game()), nullptr);
    p->hp = 1;
    w.put_player(-99, p->y);  // where a dead soldier waits for a revive
    EXPECT_EQ(game::boss::target(w.game()), nullptr);
}

// The flash is counted after the drawing, not in it: a run that draws nothing plays the fight
// exactly as one that draws.
TEST(BossFight, PlaysTheSameWithAndWithoutDrawing) {
    auto run = [](bool draws) {
        World w(Arena{arena, draws});
        global.Gun1_dame = 40;
        w.arrive();
        // he takes every fireball and lives: a death would take his photo, which needs a screen
        w.player()->hp = w.player()->hpmax = 1000;
        w.wake_wheel();
        nlohmann::json fight;
        for (int i = 0; i < 700; ++i) {
            if (i % 7 == 0 && w.wheel()) shoot_wheel(w);
            w.step();
            if (i % 50 == 0) fight.push_back({global.boss_hp, global.boss_hit});
        }
        nlohmann::json dump = nlohmann::json::parse(w.game().dump_json());
        // the soldier's own fade-in is drawn on the GUI layer and is his, not the fight's
        dump["global"].erase("c_draw_gui");
        nlohmann::json bosses;
        for (const nlohmann::json& i : dump["instances"]) {
            const std::string kind = i["kind"];
            if (kind.rfind("boss_", 0) == 0) bosses.push_back(i);
        }
        return nlohmann::json{{"global", dump["global"]},
                              {"bosses", bosses},
                              {"fight", fight},
                              {"sounds", dump["sounds"]}};
    };
    const nlohmann::json drawn = run(true);
    const nlohmann::json undrawn = run(false);
    ASSERT_FALSE(drawn["bosses"].empty());
    EXPECT_EQ(drawn, undrawn);
}
