// The building fight: the roof row's ripples and barrage, the wall gun's band, the
// ground cannon's volley, the end at below zero and what the wreck leaves standing.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "bosses/building_room.h"
#include "game/bosses/building/boss_building_explotion1.h"
#include "game/bosses/building/building_shots.h"
#include "game/globals.h"

using building_test::Parts;
using building_test::World;
using building_test::Yard;

namespace {

constexpr double master_x = building_test::building_x + building_test::first_cannon_dx;

Yard yard_with(const Parts& parts) {
    Yard y = building_test::standard_yard();
    y.parts = parts;
    return y;
}

/** The parts alone, awake, with a fight going on but no main block to wake them. */
Parts lone(bool gun, bool ground, int cannons) {
    Parts p;
    p.block = false;
    p.still_parts = false;
    p.gun = gun;
    p.ground_cannon = ground;
    p.cannons = cannons;
    return p;
}

void wake_all(World& w) {
    global.boss_hp = boss_building_1::full_hp;
    for (trap_spine* part : w.game().all<trap_spine>()) part->active = 1;
}

/** Shots and blasts as they first appear, frame by frame. */
struct Seen {
    struct Shell {
        double x, y, speed;
        long frame;
    };
    std::vector<Shell> rising, falling;
    int blasts = 0;
    std::set<uint64_t> known;

    void look(World& w) {
        for (auto* s : w.game().all<boss_building_object175>()) {
            if (!known.insert(key(s)).second) continue;
            Shell sh{s->xstart, s->ystart, s->speed, w.game().frame_count()};
            (s->speed < 0 ? rising : falling).push_back(sh);
        }
        for (eng::Instance* b : w.all("obj_bomb_explo"))
            if (known.insert(key(b)).second) ++blasts;
    }
    static uint64_t key(const eng::Instance* i) {
        return (static_cast<uint64_t>(i->handle().generation) << 32) | i->handle().index;
    }
};

}  // namespace

TEST(RoofRow, ThreeRipplesThenTwelveShellsSweepingAndNextTimeBack) {
    struct Case {
        int cannons;
        bool right_to_left;
        bool ground_cannon;
    };
    for (const Case c : {Case{1, false, false}, Case{3, true, true}, Case{3, false, false}}) {
        SCOPED_TRACE(std::to_string(c.cannons) + " cannons" +
                     (c.right_to_left ? ", listed right to left" : ""));
        Parts parts = lone(false, c.ground_cannon, c.cannons);
        parts.cannons_right_to_left = c.right_to_left;
        World w(yard_with(parts));
        w.arrive();
        wake_all(w);
        // in the master's zone, clear of the sweep and of the ground cannon's line
        w.put_player(master_x - 250, building_test::floor_y);
        Seen seen;
        for (int i = 0; i < 1500; ++i) {
            w.step();
            seen.look(w);
            if (i == 0) {
                // the leftmost is the master whichever the map listed first
                int masters = 0;
                for (auto* k : w.game().all<boss_building_canon>()) {
                    masters += k->master;
                    if (k->master == 1) {
                        EXPECT_DOUBLE_EQ(k->x, master_x);
                    }
                }
                EXPECT_EQ(masters, 1);
            }
            if (seen.falling.size() == 12 && c.ground_cannon) {
                // a barrage holds it at 50, and 50 it stays once the barrage is over
                for (int k = 0; k < 20; ++k) {
                    w.step();
                    seen.look(w);
                }
                EXPECT_EQ(w.game().first<boss_building_canon12>()->count, 50);
                EXPECT_EQ(w.game().first<boss_building_canon12>()->bullet, 0);
                break;
            }
        }
        const size_t rising_per_attack = 3 * static_cast<size_t>(c.cannons);
        ASSERT_GE(seen.rising.size(), rising_per_attack);
        ASSERT_GE(seen.falling.size(), 12u);
        // every rising shell left from a cannon, going up; every falling one after them all
        for (size_t k = 0; k < rising_per_attack; ++k) {
            EXPECT_DOUBLE_EQ(seen.rising[k].y, building_test::floor_y + building_test::cannon_dy);
            EXPECT_LT(seen.rising[k].frame, seen.falling[0].frame);
        }
        for (size_t k = 0; k < 12; ++k) {
            EXPECT_DOUBLE_EQ(seen.falling[k].x, master_x - 218 + 16 * static_cast<double>(k)) << k;
            EXPECT_DOUBLE_EQ(seen.falling[k].y,
                             building_test::floor_y + building_test::cannon_dy - 96);
            if (k > 0) {
                EXPECT_EQ(seen.falling[k].frame - seen.falling[k - 1].frame, 10);
            }
        }
        if (!c.ground_cannon) {
            ASSERT_EQ(seen.rising.size(), 2 * rising_per_attack);
            ASSERT_EQ(seen.falling.size(), 24u);
            for (size_t k = 0; k < 12; ++k)
                EXPECT_DOUBLE_EQ(seen.falling[12 + k].x,
                                 master_x - 42 - 16 * static_cast<double>(k))
                    << k;
        }
        // rising shells burst nowhere, not even in the roof they start in: each blast is a falling
        // shell's
        for (int i = 0; i < 60; ++i) {
            w.step();
            seen.look(w);
        }
        EXPECT_EQ(seen.blasts, static_cast<int>(seen.falling.size()));
    }
}

TEST(WallGun, SlidesToTheSoldiersHeightWithinItsBandAndFiresTwice) {
    struct Case {
        double home_dy;        // its home height above the floor the soldier stands on
        double aim, fires_at;  // both from the floor the soldier stands on
    };
    // the soldier's aim is 14 px above his feet, held within home - 5 .. home + 35, and the
    // gun within home - 3 .. home + 33; it fires once within 2 px of the aim
    const Case cases[] = {
        {-48, -14, -16},  // an aim inside the band, reached from above
        {-60, -25, -27},  // aim held at home + 35, fired from the band's foot
        {-10, -14, -13},  // reached from below, fired from the band's head
        {-6, -11, -9},    // aim held at home - 5, fired from the band's head
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("home " + std::to_string(c.home_dy));
        Parts parts = lone(true, false, 0);
        parts.gun_dy = c.home_dy;
        World w(yard_with(parts));
        w.arrive();
        w.put_player(building_test::building_x - 70, building_test::floor_y);
        w.step();
        wake_all(w);
        boss_building_gun* gun = w.game().first<boss_building_gun>();
        std::vector<eng::Instance*> bullets;
        double aim = boss_building_gun::no_aim;
        for (int i = 0; i < 200 && bullets.size() < 2; ++i) {
            w.step();
            if (aim == boss_building_gun::no_aim) aim = gun->yset;
            bullets = w.all("boss_bullet21");
        }
        // he rests a fraction of a pixel above the floor's top
        EXPECT_NEAR(aim, building_test::floor_y + c.aim, 0.5);
        ASSERT_EQ(bullets.size(), 2u);
        EXPECT_NEAR(bullets[0]->ystart, building_test::floor_y + c.fires_at, 0.5);
        EXPECT_DOUBLE_EQ(bullets[1]->ystart, bullets[0]->ystart);
        EXPECT_LE(std::fabs(bullets[0]->ystart - aim), boss_building_gun::slide_reach);
        EXPECT_DOUBLE_EQ(bullets[0]->xstart, building_test::building_x);
        EXPECT_DOUBLE_EQ(bullets[1]->xstart, building_test::building_x + 25);
        EXPECT_EQ(w.plays("s_boss_canon_top", 51), 2);
        // then it rests 50 frames before it aims again
        EXPECT_EQ(gun->shotactive, 1);
        EXPECT_EQ(gun->alarm[boss_building_gun::rest_end], 50);
    }
}

TEST(WallGun, ASoldierInTheAirIsNotAimedAtAndTheGunDrifts) {
    World w(yard_with(lone(true, false, 0)));
    w.arrive();
    boss_building_gun* gun = w.game().first<boss_building_gun>();
    const double home = gun->y;
    wake_all(w);
    w.put_player(building_test::building_x - 70, building_test::floor_y - 30);
    w.step(3);
    EXPECT_DOUBLE_EQ(gun->yset, boss_building_gun::no_aim);
    EXPECT_DOUBLE_EQ(gun->y, home + 3);
}

TEST(GroundCannon, AHundredFramesOnItsLineBringSixBulletsAndOneHeart) {
    World w(yard_with(lone(false, true, 0)));
    w.arrive();
    wake_all(w);
    char_* p = w.player();
    p->hp = p->hpmax = 5;
    w.put_player(building_test::building_x - 70, building_test::floor_y);
    boss_building_canon12* cannon = w.game().first<boss_building_canon12>();
    w.step(99);
    EXPECT_EQ(cannon->count, 99);
    EXPECT_EQ(w.count("boss_bullet21"), 0);
    Seen seen;
    int impacts = 0;
    auto look = [&] {
        for (eng::Instance* b : w.all("boss_bullet3"))
            if (seen.known.insert(Seen::key(b)).second) ++impacts;
    };
    for (int i = 0; i < 100 && w.plays("s_obj_canon_shot", 51) < 6; ++i) {
        w.step();
        look();
    }
    EXPECT_EQ(w.plays("s_obj_canon_shot", 51), 6);
    // the volley is over: still, counting from 0 again
    EXPECT_EQ(cannon->count, 0);
    EXPECT_EQ(cannon->bullet, 0);
    EXPECT_EQ(cannon->frame(), 0);
    EXPECT_EQ(cannon->image_speed, 0);
    for (int i = 0; i < 80; ++i) {
        w.step();
        look();
    }
    EXPECT_EQ(w.plays("s_obj_canon_shot", 51), 6);
    EXPECT_EQ(impacts, 6);  // on him or on the wall behind him once he was knocked away
    EXPECT_EQ(p->hp, 4);    // one heart: the others found him still hurt
}

TEST(BuildingEnd, AtZeroItFightsOnAndBelowZeroItFalls) {
    struct Case {
        double hp;
        bool falls;
    };
    for (const Case c : {Case{0, false}, Case{-1, true}}) {
        SCOPED_TRACE("hp " + std::to_string(c.hp));
        World w(building_test::standard_yard());
        w.arrive();
        char_* p = w.player();
        p->hp = p->hpmax = 50;
        w.put_player(building_test::building_x - 70, building_test::floor_y);
        w.step(boss_building_1::wake_frames + 1);
        ASSERT_EQ(w.game().first<boss_building_1>()->active, 1);
        ASSERT_EQ(global.c_boss_hp, 1);
        global.boss_hp = c.hp;
        auto* master = w.game().first<boss_building_canon>();
        auto* ground = w.game().first<boss_building_canon12>();
        const int master_count = master->count, ground_count = ground->count;
        w.step(30);
        EXPECT_EQ(w.count("boss_building_1"), c.falls ? 0 : 1);
        EXPECT_EQ(w.count("boss_building_explotion1"), c.falls ? 1 : 0);
        EXPECT_EQ(w.count("boss_building_gun"), c.falls ? 0 : 1);
        EXPECT_EQ(w.count("boss_building_gun1_explotion"), c.falls ? 1 : 0);
        EXPECT_EQ(w.count("boss_building_canon12"), c.falls ? 0 : 1);
        EXPECT_EQ(w.count("boss_building_gun1_explotion1"), c.falls ? 1 : 0);
        EXPECT_EQ(w.count("boss_building_canon"),
                  3);  // they go only at the end of the wreck's burning
        EXPECT_EQ(global.c_boss_hp, c.falls ? 0 : 1);
        // the cannons stop counting at 0 already
        EXPECT_EQ(master->count, master_count);
        if (!c.falls) {
            EXPECT_EQ(ground->count, ground_count);
            EXPECT_EQ(w.game().first<boss_building_gun>()->shotactive, 1);  // the wall gun aims on
        }
    }
}

TEST(BuildingEnd, TheWreckLeavesTheCapsuleAndWhatStaysFlashesOneFrameAHit) {
    World w(building_test::standard_yard());
    w.arrive();
    global.boss_hp = -1;
    w.step();
    auto* death = w.game().first<boss_building_explotion1>();
    ASSERT_NE(death, nullptr);
    w.step(299);
    EXPECT_EQ(w.capsule(), nullptr);
    w.step();
    ASSERT_NE(w.capsule(), nullptr);
    EXPECT_DOUBLE_EQ(w.capsule()->x, building_test::building_x + 19);
    EXPECT_DOUBLE_EQ(w.capsule()->y, building_test::floor_y);
    EXPECT_EQ(w.capsule()->depth, death->depth - 1);
    EXPECT_EQ(death->sprite, w.game().sprites().find("sprite2182"));
    EXPECT_EQ(w.count("boss_building_canon"), 0);
    EXPECT_EQ(w.count("boss_building_gun1_explotion1"), 0);
    ASSERT_EQ(w.count("boss_building_gun1_explotion"), 1);
    EXPECT_EQ(w.all("boss_building_gun1_explotion")[0]->sprite,
              w.game().sprites().find("spr_fired_left1"));
    EXPECT_EQ(w.count("boss_building_2"), 1);
    EXPECT_EQ(w.count("boss_building_canon11"), 1);
    EXPECT_EQ(global.boss_hit, 0);

    // a shot on the tower that stays: white for the one frame, then never again
    eng::Instance* tower = w.all("boss_building_2")[0];
    w.game().create("gun3effect2", tower->x - 10, tower->y - 12)->image_xscale = 1;
    w.step();
    EXPECT_EQ(w.drawn("spr_building_top", true), 1);
    w.step();
    EXPECT_EQ(w.drawn("spr_building_top", true), 0);
    EXPECT_EQ(w.drawn("spr_building_top", false), 1);
    EXPECT_EQ(global.boss_hit, 0);
}

TEST(RoofShell, AFallingShellBurstsOnTheSoldierOrTheGroundIntoABlastFromItsSecondFrame) {
    struct Case {
        double dx;  // from the soldier
        bool on_him;
    };
    for (const Case c : {Case{0, true}, Case{60, false}}) {
        SCOPED_TRACE(c.on_him ? "over him" : "over the floor");
        World w(yard_with(lone(false, false, 0)));
        w.arrive();
        char_* p = w.player();
        p->hp = p->hpmax = 5;
        const double px = building_test::building_x - 150;
        w.put_player(px, building_test::floor_y);
        auto* shell =
            w.game().create<boss_building_object175>(px + c.dx, building_test::floor_y - 80);
        shell->image_yscale = -1;
        shell->speed = 4;
        const eng::Handle h = shell->handle();
        double burst_y = 0;
        for (int i = 0; i < 40 && w.game().get(h); ++i) {
            burst_y = shell->y;
            w.step();
        }
        ASSERT_EQ(w.game().get(h), nullptr);
        ASSERT_EQ(w.count("obj_bomb_explo"), 1);
        eng::Instance* blast = w.all("obj_bomb_explo")[0];
        EXPECT_EQ(blast->frame(), 1);
        EXPECT_DOUBLE_EQ(blast->x, px + c.dx);
        // on him it bursts at his head, well above the floor
        if (c.on_him)
            EXPECT_LT(burst_y, building_test::floor_y - 20);
        else
            EXPECT_GT(burst_y, building_test::floor_y - 12);
        w.step(10);
        EXPECT_EQ(p->hp, c.on_him ? 4 : 5);
    }
}
