// The last fight: the controller's timeline (three ambushes on alternating sides, then the
// flight), the spot search that gives up without stalling and never leaves the room, the
// shot counts of the two poses, one death for two forms, the burst, the shots' bursts,
// and the room that lacks the platform the fight parks.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/physics/physics.h"
#include "engine/room/room.h"
#include "game/bosses/final/final_boss.h"
#include "game/bosses/final/final_shots.h"
#include "game/globals.h"
#include "game/level/platforms/trap_move.h"
#include "game/player/char_.h"
#include "game/player/physics_tuning.h"
#include "support/ascii_room.h"
#include "support/test_game.h"

namespace {

/**
 * '#' ground, 'P' the soldier, 'C' the controller at the cell's top-left + 8, 'M' the
 * boss platform. Rooms are 16 rows: the floor's top at 240, under the ambush line 230.
 */
std::string arena(const std::vector<std::string>& rows, bool platform = true) {
    std::map<char, test::Marker> marks = test::soldier_marker();
    marks['C'] = {"final_boss_cotroll", 8, 0};
    if (platform) marks['M'] = {"trap_move_x_boss", 0, 0};
    return test::ascii_room(rows, marks);
}

const std::vector<std::string> open_floor{
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............................",
    "..............................", "..............M...............",
    "..............................", "...............C..............",
    "..............................", "..............................",
    "..P...........................", "##############################",
};

struct Fight {
    explicit Fight(const std::vector<std::string>& rows, bool platform = true)
        : tg(test::TestGame::Real{}) {
        tg.load_room(arena(rows, platform));
        tg->physics().set_gravity(player_tuning::gravity);
        global.c_gamepause = 0;
        global.sfx = 1;
    }
    eng::Game& game() { return tg.game(); }
    char_* player() { return game::find_player(game(), game::Frozen::include); }
    final_boss_cotroll* controller() { return game().first<final_boss_cotroll>(); }
    void step(int n = 1) { tg.step(n); }
    int count(const std::string& kind) {
        return static_cast<int>(test::instances_named(game(), kind).size());
    }
    /** Stands him still (and unhurt) at x on the floor. */
    void stand_at(double x) {
        char_* p = player();
        p->hp = p->hpmax = 50;
        test::put_at(*p, x, p->y);
    }
    /** Lets the room settle, then walks him under the controller and wakes it. */
    final_boss_cotroll* wake() {
        step(30);
        final_boss_cotroll* c = controller();
        stand_at(c->x);
        step();
        return c;
    }
    test::TestGame tg;
};

}  // namespace

TEST(FinalBoss, TheTimelineAfterTheTrigger) {
    Fight f(open_floor);
    f.step(60);
    final_boss_cotroll* c = f.controller();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->visible) << "hidden until he walks under it";
    f.stand_at(c->x);
    f.step();
    ASSERT_EQ(c->active, 1);
    EXPECT_TRUE(c->visible);
    EXPECT_EQ(f.count("final_boss_effect"), 1);
    for (trap_move_x_boss* m : f.game().all<trap_move_x_boss>()) {
        EXPECT_EQ(m->stop, 1);
        EXPECT_DOUBLE_EQ(m->speed, -0.7);
    }

    // Frame by frame from the trigger: what appears when, and on which side of him.
    std::map<int, std::string> events;
    std::map<int, double> side;  // +1 right of him, -1 left
    std::map<int, double> fly_x, ground_x;
    int seen = 0;
    const double home = c->x;
    for (int t = 1; t <= 600; ++t) {
        // He stays where the ambushes are judged from; their shots may push him.
        f.stand_at(home);
        const double at = f.player()->x;
        f.step();
        if (global.c_boss_hp == 1 && !events.count(-1)) events[-1] = std::to_string(t);
        for (eng::Instance* i : test::instances_named(f.game(), "final_boss_shot"))
            if (i->id() > seen) {
                seen = i->id();
                events[t] = "ground";
                side[t] = i->x > at ? 1 : -1;
                ground_x[t] = i->x - at;
            }
        for (eng::Instance* i : test::instances_named(f.game(), "final_boss_fly"))
            if (i->id() > seen) {
                seen = i->id();
                events[t] = "fly";
                fly_x[t] = i->x;
            }
    }
    EXPECT_EQ(events[-1], "60") << "the bar";
    EXPECT_EQ(events.size(), 5u);
    EXPECT_EQ(events[170], "ground");
    EXPECT_EQ(events[310], "ground");
    EXPECT_EQ(events[450], "ground");
    EXPECT_EQ(events[590], "fly");
    EXPECT_EQ(side[170], -1) << "left of him first";
    EXPECT_EQ(side[310], 1);
    EXPECT_EQ(side[450], -1);
    EXPECT_DOUBLE_EQ(fly_x[590], 240 + 24) << "over the tile he stands on";
    for (auto [t, dx] : ground_x) {
        EXPECT_GE(std::abs(dx), 48) << t;
        EXPECT_LE(std::abs(dx), 110) << t;
    }
}

TEST(FinalBoss, AmbushesWithNoFreeSpotAreSkippedButCounted) {
    // The floor's top at 224 crosses the ambush line everywhere: no spot is ever free.
    std::vector<std::string> rows = open_floor;
    rows[14] = "##############################";
    rows[13] = "..P...........................";
    Fight f(rows);
    final_boss_cotroll* c = f.wake();
    ASSERT_EQ(c->active, 1);
    f.step(170);  // the first ambush
    EXPECT_EQ(c->i, 1);
    EXPECT_EQ(c->shoot_xscale, -1);
    f.step(140);
    EXPECT_EQ(c->i, 2);
    EXPECT_EQ(c->shoot_xscale, 1);
    f.step(280);
    EXPECT_EQ(f.count("final_boss_shot"), 0);
    EXPECT_EQ(f.count("final_boss_fly"), 1) << "the flight still comes on time";
    EXPECT_EQ(c->i, 0);
}

TEST(FinalBoss, AnAmbushBesideTheRoomsEdgeRisesInsideIt) {
    Fight f(open_floor);
    f.wake();
    f.step(150);
    f.stand_at(20);  // the first ambush is on his left, where the room ends
    f.step(20);
    auto forms = f.game().all<final_boss_shot>();
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_GE(forms[0]->x, final_boss_cotroll::spot_half_width);
}

TEST(FinalBoss, TheShootingFormFiresFourOrThreeByItsFirstPose) {
    struct Case {
        const char* first_pose;
        int shots;
    };
    for (const Case& c :
         {Case{"spr_boss_final_idle_shot", 4}, Case{"spr_boss_final_idle_shot2", 3}}) {
        SCOPED_TRACE(c.first_pose);
        Fight f(open_floor);
        f.step(5);
        auto* form = f.game().create<final_boss_shot1>(300, 236);
        form->set_sprite(c.first_pose);
        int shots = 0, seen = 0;
        for (int t = 0; t < 400 && f.count("final_boss_shot2") == 0; ++t) {
            f.step();
            for (eng::Instance* i : test::instances_named(f.game(), "object285"))
                if (i->id() > seen) {
                    seen = i->id();
                    ++shots;
                }
        }
        EXPECT_EQ(shots, c.shots);
        EXPECT_EQ(f.count("final_boss_shot1"), 0);
    }
}

TEST(FinalBoss, TwoFormsEndingTogetherMakeOneDeathThenOneBurst) {
    Fight f(open_floor);
    f.step(5);
    f.game().create<final_boss_shot1>(300, 236);
    f.game().create<final_boss_fly>(200, 176);
    f.step();
    global.boss_hp = -1;
    f.step();
    EXPECT_EQ(f.count("final_boss_death"), 1);
    EXPECT_EQ(f.count("final_boss_shot1") + f.count("final_boss_fly"), 0);
    EXPECT_EQ(f.count("final_boss_cotroll"), 0) << "no new form comes";
    f.step(final_boss_death::length + 1);
    EXPECT_EQ(f.count("final_boss_death"), 0);
    int pieces = 0;
    for (eng::Instance* i : f.game().ordered())
        if (i->alive() && dynamic_cast<final_boss_debris*>(i)) ++pieces;
    EXPECT_EQ(pieces, 10);
}

TEST(FinalBoss, ItsShotsPassAHurtSoldierAndBurstOnOneWhoCanBeHurt) {
    struct Case {
        const char* shot;
        bool vulnerable;
        bool bursts;
    };
    const Case cases[] = {
        {"object285", true, true},
        {"object285", false, false},
        {"object288", true, true},
        {"object288", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shot) + (c.vulnerable ? " vulnerable" : " hurt"));
        Fight f(open_floor);
        f.step(60);
        char_* p = f.player();
        p->hp = p->hpmax = 3;
        if (!c.vulnerable) {
            p->hit = 1;
            p->alarm[3] = 1000;  // stays invulnerable through the test
        }
        eng::Instance* shot = f.game().create(c.shot, p->x - 30, p->y - 10);
        if (auto* aimed = dynamic_cast<object288*>(shot)) aimed->dir = 0;  // level, at his chest
        f.step(20);
        EXPECT_EQ(f.count(c.shot), c.bursts ? 0 : 1);
        EXPECT_EQ(p->hp, c.bursts ? 2 : 3);
    }
}

TEST(FinalBoss, ARoomWithoutTheBossPlatformIsRefused) {
    try {
        Fight f(open_floor, false);
        FAIL() << "entered";
    } catch (const eng::RoomError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("inline_"), std::string::npos) << what;
        EXPECT_NE(what.find("needs a trap_move_x_boss"), std::string::npos) << what;
    }
}

TEST(FinalBoss, EachRisingFormFacesTheSoldier) {
    // The first ambush comes up on his left, the second on his right.
    Fight f(open_floor);
    final_boss_cotroll* c = f.wake();
    ASSERT_EQ(c->active, 1);
    struct Case {
        int after;
        double facing;
    };
    for (const Case& k : {Case{170, 1}, Case{140, -1}}) {
        f.step(k.after);
        auto shots = test::instances_named(f.game(), "final_boss_shot");
        ASSERT_FALSE(shots.empty()) << k.after;
        eng::Instance* s = shots.back();
        EXPECT_EQ(s->x < f.player()->x ? 1 : -1, k.facing);
        EXPECT_EQ(s->image_xscale, k.facing) << "its gun turned to him";
    }
}
