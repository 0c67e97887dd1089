// The walking gun: its hop, volleys and watch, what keeps it from attacking, its turn on
// a shot from behind, bombs, its death threshold, the knock-out and the gun that gets
// up, water, and its shots leaving the room.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/enemy_room.h"
#include "enemies/still_soldier.h"
#include "game/enemies/guns/obj_canon.h"
#include "game/enemies/shots/straight_shot.h"
#include "game/globals.h"
#include "support/shape_sprite.h"

using enemy_test::Tally;
using enemy_test::World;

namespace {

/** A soldier with a box who stands where he is put: shots end on him and do nothing. */
class standing_soldier final : public enemy_test::still_soldier {
public:
    void on_create() override {
        sprite = test::shape_sprite(game(), "test_soldier_box",
                                    {.width = 16, .height = 24, .origin_x = 8, .origin_y = 24});
        hp = 3;
    }
};

void soldier_kinds(eng::Registry& r) {
    r.add<standing_soldier, char_>("test_standing_soldier");
}

// A closed hall, its floor's top at y = 80.
const std::vector<std::string> hall{
    "#......................#", "#......................#", "#......................#",
    "#......................#", "#......................#", "########################",
};
constexpr double floor_y = 80;

bool exists(World& w, eng::Handle h) {
    return w.game().get(h) != nullptr;
}

obj_canon* gun_at(World& w, double x, double y = floor_y) {
    return static_cast<obj_canon*>(w.spawn("obj_canon", x, y));
}

standing_soldier* soldier_at(World& w, double x, double y = floor_y) {
    return static_cast<standing_soldier*>(w.spawn("test_standing_soldier", x, y));
}

void place(eng::Instance& i, double x, double y) {
    i.x = x;
    i.y = y;
    if (i.body) i.body->set_position(x, y);
}

/** One loop of a sheet, in steps, as the sprite index gives it. */
int loop_steps(World& w, const char* sheet) {
    const eng::Sprite& s = w.game().sprites().get(sheet);
    return static_cast<int>(std::lround(s.frame_count() / s.speed));
}

/** When each muzzle appeared and when each watch began, in steps from the call. */
struct Timeline {
    std::vector<int> shots, watches;
    int first_hop = -1;
    /** Shots fired after watch n began and before the next (n = -1: before the first). */
    int volley(int n) const {
        const int from = n < 0 ? 0 : watches.at(n);
        const int to = n + 1 < static_cast<int>(watches.size()) ? watches.at(n + 1) : 1 << 30;
        int k = 0;
        for (int s : shots) k += s > from && s < to;
        return k;
    }
};

Timeline watch_it(World& w, obj_canon& gun, int steps) {
    Timeline t;
    Tally tally(w.game(), {"obj_canon_bullet"});
    obj_canon::State last = gun.state();
    for (int i = 1; i <= steps; ++i) {
        w.step();
        tally.look();
        while (static_cast<int>(t.shots.size()) < tally.made("obj_canon_bullet"))
            t.shots.push_back(i);
        if (gun.state() != last) {
            if (gun.state() == obj_canon::State::watch) t.watches.push_back(i);
            if (gun.state() == obj_canon::State::hop && t.first_hop < 0) t.first_hop = i;
            last = gun.state();
        }
    }
    return t;
}

}  // namespace

TEST(CanonVolley, TwoShotsAfterTheHopThenThreeAfterEachWatchOneLoopApart) {
    World w(hall, {}, soldier_kinds);
    obj_canon* gun = gun_at(w, 60);
    w.settle(*gun);
    soldier_at(w, 150);
    const int fired = loop_steps(w, obj_canon::fired_sprite);
    const int look = loop_steps(w, obj_canon::look_sprite);
    const Timeline t = watch_it(w, *gun, 60 + 9 * fired + 3 * look);

    ASSERT_GE(t.first_hop, 1);
    ASSERT_GE(t.watches.size(), 3u);
    EXPECT_EQ(t.volley(-1), 2);
    EXPECT_EQ(t.volley(0), 3);
    EXPECT_EQ(t.volley(1), 3);
    // One shot a loop of the firing sheet; a watch is one loop of the look.
    ASSERT_GE(t.shots.size(), 6u);
    EXPECT_EQ(t.shots[1] - t.shots[0], fired);
    EXPECT_EQ(t.shots[2] - t.shots[1], fired + look);
    EXPECT_EQ(t.shots[3] - t.shots[2], fired);
    EXPECT_EQ(t.shots[5] - t.shots[4], fired + look);
    EXPECT_EQ(gun->attack, 1);
    EXPECT_EQ(gun->triger, 0);  // its sight started this, not a shot
}

TEST(CanonVolley, EachShotLeavesItsMuzzleAheadWithTheSoundAndFliesAtTheSoldier) {
    for (double facing : {1.0, -1.0}) {
        SCOPED_TRACE(facing);
        World w(hall, {}, soldier_kinds);
        obj_canon* gun = gun_at(w, 190);
        gun->speed = 0.8 * facing;
        w.settle(*gun);
        standing_soldier* p = soldier_at(w, 190 + 60 * facing);
        eng::Instance* muzzle = nullptr;
        for (int i = 0; i < 200 && !muzzle; ++i) {
            w.step();
            muzzle = w.one("obj_canon_bullet");
        }
        ASSERT_NE(muzzle, nullptr);
        EXPECT_NEAR(muzzle->x, gun->x + obj_canon::muzzle_ahead * facing, 0.01);
        EXPECT_NEAR(muzzle->y, gun->y - obj_canon::muzzle_up, 0.01);
        EXPECT_EQ(muzzle->depth, obj_canon::muzzle_depth);
        EXPECT_EQ(muzzle->image_xscale, facing);
        int plays = 0;
        for (const eng::SoundCall& c : w.game().audio().calls())
            plays += c.name == "s_obj_canon_shot" && c.priority == 51;
        EXPECT_EQ(plays, 1);
        // The shot meets him and ends there in a spark.
        Tally t(w.game(), {"obj_canon_bullet1", "obj_canon_bullet2"});
        double spark_x = -1000;
        for (int i = 0; i < 25; ++i) {
            w.step();
            t.look();
            if (eng::Instance* spark = w.one("obj_canon_bullet2")) spark_x = spark->x;
        }
        EXPECT_EQ(t.made("obj_canon_bullet1"), 1);
        EXPECT_EQ(t.made("obj_canon_bullet2"), 1);
        EXPECT_LT(std::abs(spark_x - p->x), 12);
    }
}

TEST(CanonVolley, AWatchThatLosesTheSoldierWalksOnAndAShotThatMissesLeavesTheRoom) {
    // No wall on the right: what misses flies out of the room.
    World w({"#.......................", "#.......................", "#.......................",
             "#.......................", "#.......................", "########################"},
            {}, soldier_kinds);
    obj_canon* gun = gun_at(w, 200);
    w.settle(*gun);
    standing_soldier* p = soldier_at(w, 300);
    while (w.count("obj_canon_bullet") == 0) w.step();
    // He steps out of the line as the first shot leaves.
    place(*p, 300, floor_y - 40);
    eng::Instance* shot = nullptr;
    for (int i = 0; i < 3 && !shot; ++i) {
        w.step();
        shot = w.one("obj_canon_bullet1");
    }
    ASSERT_NE(shot, nullptr);
    const eng::Handle h = shot->handle();
    int steps = 0;
    while (gun->state() != obj_canon::State::patrol && steps < 400) {
        w.step();
        ++steps;
    }
    EXPECT_EQ(gun->state(), obj_canon::State::patrol);
    EXPECT_EQ(gun->attack, 0);
    EXPECT_EQ(gun->bullet_num, 0);
    EXPECT_FALSE(exists(w, h));
    EXPECT_EQ(w.count("obj_canon_bullet2"), 0);  // gone without a spark
    const double x = gun->x;
    w.step(10);
    EXPECT_NEAR(gun->x - x, 8, 0.5);  // its slow patrol again
}

TEST(CanonSight, NoHopWithTheSoldierBehindAWallOrDeadInTheAirOrUnderTheBombLatch) {
    enum class Setup { ahead, behind, wall_between, dead_outside, airborne, latched };
    struct Case {
        const char* name;
        Setup setup;
        bool hops;
    };
    const Case cases[] = {
        {"ahead on the line", Setup::ahead, true},
        {"behind it", Setup::behind, false},
        {"a wall between", Setup::wall_between, false},
        {"dead, waiting outside the room", Setup::dead_outside, false},
        {"while it is in the air", Setup::airborne, false},
        {"while its bomb latch holds", Setup::latched, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows = hall;
        if (c.setup == Setup::wall_between) rows[4][12] = '#';
        // Open on the left, so only the rule for a dead soldier keeps it from him.
        if (c.setup == Setup::dead_outside)
            for (int r = 0; r < 5; ++r) rows[r][0] = '.';
        World w(rows, {}, soldier_kinds);
        const bool faces_left = c.setup == Setup::behind || c.setup == Setup::dead_outside;
        const double gx = c.setup == Setup::dead_outside ? 24 : 120;
        obj_canon* gun = gun_at(w, gx);
        gun->speed = faces_left ? -0.8 : 0.8;
        w.step();
        gun->speed = 0;  // it stands, keeping the way it faced
        w.settle(*gun);
        if (c.setup == Setup::airborne) {
            // Thrown up: its sight line sweeps over him on the way up and down.
            gun->body->set_velocity(0, -3);
            w.step();  // off the floor before he is there
        }
        standing_soldier* p = soldier_at(w, 230);
        if (c.setup == Setup::dead_outside) {
            p->hp = 0;
            place(*p, -99, floor_y);
        }
        if (c.setup == Setup::latched) {
            gun->boom = 1;
            gun->alarm[game::bomb_latch_alarm] = 30;
        }
        bool hopped = false;
        for (int i = 0; i < 20; ++i) {
            w.step();
            if (gun->attack != 0) hopped = true;
            if (c.setup == Setup::airborne && gun->bbox().bottom >= floor_y - 0.5) break;
        }
        EXPECT_EQ(hopped, c.hops);
        if (c.setup == Setup::airborne || c.setup == Setup::latched) {
            // On the ground again and free of the latch, it sees him.
            w.step(15);
            EXPECT_EQ(gun->attack, 1);
        }
    }
}

TEST(CanonHit, AShotFromBehindTurnsItOnTheSoldierAndAfterTheAttackItWalksOnAsBefore) {
    struct Case {
        const char* name;
        bool airborne;  // else on the ground, struck by a real bullet
    };
    for (Case c : {Case{"on the ground", false}, Case{"in the air", true}}) {
        SCOPED_TRACE(c.name);
        World w(hall, {}, soldier_kinds);
        obj_canon* gun = gun_at(w, 200);
        w.settle(*gun);
        standing_soldier* p = soldier_at(w, 110);
        ASSERT_EQ(gun->image_xscale, 1);
        if (c.airborne) {
            gun->body->set_velocity(0, -3);
            w.step(2);
            gun->hit = 1;  // as a shot leaves it
        } else {
            w.spawn("gun1effect1", 150, gun->y - 6)->image_xscale = 1;
        }
        for (int i = 0; i < 20 && gun->attack == 0; ++i) w.step();
        ASSERT_EQ(gun->attack, 1);
        EXPECT_EQ(gun->triger, 1);
        EXPECT_EQ(gun->image_xscale, -1);
        EXPECT_EQ(gun->state(), obj_canon::State::hop);
        if (!c.airborne) {
            EXPECT_LT(gun->hp, obj_canon::start_hp);
            double highest = gun->y;
            for (int i = 0; i < 20; ++i) {
                w.step();
                highest = std::min(highest, gun->y);
            }
            EXPECT_LT(highest, floor_y - 5);  // it hopped
        }
        // Its volley goes his way.
        for (int i = 0; i < 200 && w.count("obj_canon_bullet") == 0; ++i) w.step();
        ASSERT_EQ(w.count("obj_canon_bullet"), 1);
        EXPECT_EQ(w.one("obj_canon_bullet")->image_xscale, -1);
        // He goes away; after the watch it walks on the way it walked before.
        place(*p, 110, floor_y - 60);
        for (int i = 0; i < 300 && gun->state() != obj_canon::State::patrol; ++i) w.step();
        ASSERT_EQ(gun->state(), obj_canon::State::patrol);
        EXPECT_EQ(gun->triger, 0);
        w.step();
        EXPECT_EQ(gun->image_xscale, 1);
        EXPECT_GT(gun->body->vx(), 0);
    }
}

TEST(CanonHit, AShotTurnsItOnlyOnALiveSoldierAndOnlyWhileItPatrols) {
    struct Case {
        const char* name;
        bool dead;       // he waits outside the room
        bool attacking;  // its sight has already set it off
    };
    const Case cases[] = {
        {"the soldier dead outside the room", true, false},
        {"already attacking by sight", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(hall, {}, soldier_kinds);
        obj_canon* gun = gun_at(w, 200);
        w.settle(*gun);
        standing_soldier* p = soldier_at(w, c.attacking ? 290 : 110);
        if (c.dead) {
            p->hp = 0;
            place(*p, -99, floor_y);
        }
        if (c.attacking) w.step();
        const double attack = gun->attack;
        gun->hit = 1;
        w.step(5);
        EXPECT_EQ(gun->attack, attack);
        EXPECT_EQ(gun->triger, 0);
        EXPECT_EQ(gun->image_xscale, 1);
    }
}

namespace {

/** Counts the frames an enemy goes to its draw with its hit set: its white frames. */
class flash_probe final : public eng::Instance {
public:
    eng::Handle watched;
    int flashes = 0;
    void on_end_step() override {
        if (auto* e = dynamic_cast<game::Enemy*>(game().get(watched)); e && e->hit > 0) ++flashes;
    }
};

void probe_kinds(eng::Registry& r) {
    soldier_kinds(r);
    r.add<flash_probe>("test_flash_probe");
}

}  // namespace

TEST(CanonBomb, TheGunIsHurtAndThrownWithoutAFlashOrAnAttackItsKnockedOutFormFlashes) {
    struct Case {
        const char* kind;
        int flashes;
    };
    for (Case c : {Case{"obj_canon", 0}, Case{"obj_canon_flip", 1}}) {
        SCOPED_TRACE(c.kind);
        World w(hall, {}, probe_kinds);
        eng::Instance* e = w.spawn(c.kind, 200, floor_y);
        auto& enemy = dynamic_cast<game::Enemy&>(*e);
        if (auto* gun = dynamic_cast<obj_canon*>(e)) gun->speed = 0;
        // Behind it, where a hit would turn it on him.
        soldier_at(w, 110);
        w.step(40);  // down from the knocked-out form's pop
        enemy.hp = 500;
        auto* probe = static_cast<flash_probe*>(w.spawn("test_flash_probe", 0, 0));
        probe->watched = e->handle();
        const double rest_y = e->y;
        w.spawn("char_bomb_explo", e->x, e->y)->image_index = 1;
        double highest = rest_y;
        for (int i = 0; i < 40; ++i) {
            w.step();
            highest = std::min(highest, e->y);
        }
        EXPECT_DOUBLE_EQ(enemy.hp, 500 - global.boom_dame);
        EXPECT_LT(highest, rest_y - 10);
        EXPECT_EQ(probe->flashes, c.flashes);
        if (auto* gun = dynamic_cast<obj_canon*>(e)) {
            EXPECT_EQ(gun->attack, 0);
            EXPECT_EQ(gun->triger, 0);
        }
    }
}

TEST(CanonDeath, ZeroHpLivesUntilTheNextHitBelowZeroLeavesATwoCoinAndTheEffect) {
    struct Case {
        const char* kind;
        double hp;
        bool then_shot;  // a bullet strikes it after the first steps
        bool gone;
    };
    const Case cases[] = {
        {"obj_canon", 0, false, false},    {"obj_canon", 0, true, true},
        {"obj_canon", -1, false, true},    {"obj_canon_flip", 0, false, false},
        {"obj_canon_flip", 0, true, true}, {"obj_canon_flip", -1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.hp) +
                     (c.then_shot ? ", then shot" : ""));
        World w(hall);
        eng::Instance* e = w.spawn(c.kind, 200, floor_y);
        if (auto* gun = dynamic_cast<obj_canon*>(e)) gun->speed = 0;
        e->depth = 7;
        w.step(30);
        auto& enemy = dynamic_cast<game::Enemy&>(*e);
        enemy.hp = c.hp;
        const eng::Handle h = e->handle();
        Tally t(w.game(), {"obj_coin2", "obj_dog_die_effect"});
        w.step(3);
        t.look();
        ASSERT_EQ(exists(w, h), c.hp >= 0);
        if (c.then_shot) w.spawn("gun1effect1", 150, e->y - 4)->image_xscale = 1;
        int effect_depth = 0;
        for (int i = 0; i < 20; ++i) {
            w.step();
            t.look();
            if (eng::Instance* fx = w.one("obj_dog_die_effect")) effect_depth = fx->depth;
        }
        EXPECT_EQ(!exists(w, h), c.gone);
        EXPECT_EQ(t.made("obj_coin2"), c.gone ? 1 : 0);
        EXPECT_EQ(t.made("obj_dog_die_effect"), c.gone ? 1 : 0);
        if (c.gone) {
            EXPECT_EQ(effect_depth, 6);
        }
    }
}

TEST(CanonKnockOut, AStompedGunGetsUpAfter150StepsWalkingTheWayItFacedAtOnePixelAStep) {
    for (double facing : {1.0, -1.0}) {
        SCOPED_TRACE(facing);
        World w(hall);
        obj_canon* gun = gun_at(w, 190);
        gun->speed = 0.8 * facing;
        w.settle(*gun);
        gun->hp = 77;
        gun->depth = 3;
        gun->flip = 1;
        w.step();
        ASSERT_EQ(w.count("obj_canon"), 0);
        auto* out = dynamic_cast<obj_canon_flip*>(w.one("obj_canon_flip"));
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->image_xscale, facing);
        EXPECT_EQ(out->hp, 77);
        EXPECT_EQ(out->depth, 3);
        // The pop throws it up a little.
        double highest = out->y;
        for (int i = 0; i < 30; ++i) {
            w.step();
            highest = std::min(highest, out->y);
        }
        EXPECT_LT(highest, floor_y - 5);
        const eng::Handle lying = out->handle();
        w.step(149 - 30);
        ASSERT_TRUE(exists(w, lying));
        w.step();
        EXPECT_FALSE(exists(w, lying));
        auto* back = static_cast<obj_canon*>(w.one("obj_canon"));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->hp, 77);
        EXPECT_EQ(back->depth, 3);
        EXPECT_EQ(back->speed, facing);
        EXPECT_EQ(back->state(), obj_canon::State::patrol);
        w.step(2);
        const double x = back->x;
        w.step(10);
        EXPECT_NEAR(back->x - x, 10 * facing, 0.05);
        EXPECT_EQ(back->image_xscale, facing);
    }
}

TEST(CanonWater, TheGunStaysAliveInWaterItsKnockedOutFormSplashesAndSpikesKillBoth) {
    // Water in columns 5 to 9, a floor spike in columns 14 to 16.
    const std::vector<std::string> rows{
        "#......................#", "#......................#", "#......................#",
        "#......................#", "#.............^^^......#", "#####~~~~~##############",
        "########################",
    };
    enum class Where { water, spike };
    struct Case {
        const char* kind;
        Where where;
        bool gone;
        int coins, splashes;
    };
    const Case cases[] = {
        {"obj_canon", Where::water, false, 0, 0},
        {"obj_canon_flip", Where::water, true, 0, 1},
        {"obj_canon", Where::spike, true, 1, 0},
        {"obj_canon_flip", Where::spike, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.where == Where::water ? " in water" : " on spikes"));
        World w(rows);
        const double x = c.where == Where::water ? 7 * 16 + 8 : 15 * 16 + 8;
        eng::Instance* e = w.spawn(c.kind, x, c.where == Where::water ? 88 : 80);
        if (auto* gun = dynamic_cast<obj_canon*>(e)) gun->speed = 0;
        const eng::Handle h = e->handle();
        Tally t(w.game(), {"obj_coin2", "watter_blast_effect"});
        for (int i = 0; i < 40; ++i) {
            w.step();
            t.look();
        }
        EXPECT_EQ(!exists(w, h), c.gone);
        EXPECT_EQ(t.made("obj_coin2"), c.coins);
        EXPECT_EQ(t.made("watter_blast_effect"), c.splashes);
    }
}
