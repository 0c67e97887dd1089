// The soldier's damage: hurt sequence, stomp, hazards, water and death.
#include <gtest/gtest.h>

#include <cmath>

#include "game/field_read.h"
#include "game/globals.h"
#include "player/player_room.h"

namespace {

using namespace player_test;

int game_flip(eng::Instance& i) {
    return static_cast<int>(game::number_field(i, "flip", -1));
}

const std::vector<std::string> floor_room = {
    "#..................#", "#..................#", "#..................#",
    "#..................#", "#.........P........#", "####################",
};

/** A started level with the soldier standing, in control and with hearts to spare. */
struct Ready {
    explicit Ready(eng::System sys = eng::System::windows) : w(ascii_room(floor_room), sys) {
        w.arrive();
        w.settle();
        w.player().hp = w.player().hpmax = 3;
    }
    char_& p() { return w.player(); }
    /** His box bottom as a pixel row (the last row his box covers). */
    double bottom() { return std::round(p().bbox().bottom) - 1; }
    World w;
};

TEST(PlayerStomp, SixPixelsIntoTheEnemyStompsSevenIsSideContact) {
    struct Case {
        double depth;  // his box bottom row below the enemy's top
        bool stomp;
    };
    for (Case c : {Case{6, true}, Case{7, false}, Case{0, true}}) {
        SCOPED_TRACE(c.depth);
        Ready r;
        char_& p = r.p();
        // in the air and falling, an enemy just under his feet
        p.body->set_position(p.x, p.y - 40);
        p.y -= 40;
        p.body->set_velocity(0, 1);
        r.w.step();
        ASSERT_GT(p.body->vy(), 0);
        eng::Instance* dog = r.w.place("obj_dog", p.x + 2, r.bottom() - c.depth);
        r.w.step();
        if (c.stomp) {
            // flipped, it turned into its knocked-out form in the same step
            EXPECT_EQ(r.w.count("obj_dog"), 0);
            EXPECT_EQ(r.w.count("obj_dog_flip"), 1);
            EXPECT_EQ(p.hp, 3);
            EXPECT_EQ(p.hit, 0);
            r.w.step();
            EXPECT_LT(p.body->vy(), 0);  // bounced
        } else {
            ASSERT_TRUE(dog->alive());
            EXPECT_EQ(game_flip(*dog), 0);
            EXPECT_EQ(r.w.count("obj_dog_flip"), 0);
            EXPECT_EQ(p.hp, 2);
            EXPECT_EQ(p.hit, 1);
        }
    }
}

TEST(PlayerStomp, InvulnerableLandingStompsASpikedHeadAndFlippedEnemiesNeverHurt) {
    {
        Ready r;
        char_& p = r.p();
        p.hit = 1;
        p.body->set_position(p.x, p.y - 40);
        p.y -= 40;
        p.body->set_velocity(0, 1);
        r.w.step();
        eng::Instance* head = r.w.place("obj_spine_head", p.x, r.bottom() - 2);
        r.w.step();
        EXPECT_EQ(game_flip(*head), 1);
    }
    {
        Ready r;
        char_& p = r.p();
        eng::Instance* dog = r.w.place("obj_dog", p.x - 4, p.bbox().top);
        game::set_number_field(*dog, "flip", 1);
        r.w.step(3);
        EXPECT_EQ(p.hp, 3);
        EXPECT_EQ(p.hit, 0);
    }
}

TEST(PlayerHurt, EnemyExplosionHurtsOnlyInFramesOneToThree) {
    for (int frame = 0; frame <= 4; ++frame) {
        SCOPED_TRACE(frame);
        Ready r;
        char_& p = r.p();
        eng::Instance* ex = r.w.spawn("obj_bomb_explo", p.x - 8, p.y - 16);
        ex->image_index = frame;
        ex->image_speed = 0;
        r.w.step();
        bool hurts = frame >= 1 && frame <= 3;
        EXPECT_EQ(p.hit, hurts ? 1 : 0);
        EXPECT_EQ(p.hp, hurts ? 2 : 3);
        if (hurts) {
            EXPECT_EQ(p.jumpactive, 1);
            EXPECT_EQ(p.shader_var, 4);  // five flash frames, one drawn
            EXPECT_EQ(p.sprite->name, "c1hit");
        }
    }
}

TEST(PlayerHurt, HazardsHurtByTheirShapeAndInTheBandBesideHisBox) {
    // the spike tile is solid where x <= y: its left column, transparent at its upper right
    struct Case {
        const char* name;
        int side;   // -1: the spike's upper right over his left side; +1: beside his right side
        double dx;  // columns beyond that side
        bool low;   // only its top four rows reach his box
        bool hurts;
    };
    const Case cases[] = {
        {"transparent corner over his box", -1, 0, true, false},
        {"solid part over his box", -1, 0, false, true},
        {"solid column in the band beside his box", 1, 0, false, true},
        {"a column beyond the band", 1, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready r;
        char_& p = r.p();
        eng::Box b = p.bbox();
        double l = std::round(b.left), right = std::round(b.right), bottom = std::round(b.bottom);
        double top = std::round(b.top);
        // left: its columns 12 to 15 cover the band and his first three columns
        double sx = c.side < 0 ? l - 13 : right + c.dx;
        double sy = c.low ? bottom - 4 : top;
        r.w.spawn("test_spike", sx, sy);
        r.w.step();
        EXPECT_EQ(p.hit, c.hurts ? 1 : 0);
    }
}

TEST(PlayerHurt, OneRoutineForEverySourceWithItsOwnJointRule) {
    Ready r;
    char_& p = r.p();
    ASSERT_NE(p.phy_joint, 0);
    HurtSource beam;
    beam.force_x = 1000;
    beam.force_y = -1000;
    beam.release_joint = false;
    beam.needs_control = true;
    global.c_controll = 0;
    EXPECT_FALSE(p.hurt(beam));
    global.c_controll = 1;
    EXPECT_TRUE(p.hurt(beam));
    EXPECT_TRUE(r.w.game().physics().joint_exists(p.phy_joint));
    EXPECT_FALSE(p.hurt(beam));  // invulnerable now
    EXPECT_EQ(p.hp, 2);
    r.w.step(60);
    EXPECT_EQ(p.hit, 0);
    EXPECT_EQ(p.image_alpha, 1);
    EXPECT_TRUE(p.hurt(HurtSource{}));
    EXPECT_FALSE(r.w.game().physics().joint_exists(p.phy_joint));
    EXPECT_NE(p.phy_joint, 0);  // kept until he is seen off the ground
}

TEST(PlayerDeath, LastHeartKillsAtTheNextCheck) {
    Ready r(eng::System::android);
    char_& p = r.p();
    p.hp = 1;
    const double x0 = p.x, y0 = p.y;
    ASSERT_TRUE(p.hurt(HurtSource{}));
    r.w.step();
    EXPECT_EQ(global.c_controll, 0);
    EXPECT_EQ(global.c_camera_controll, 0);
    EXPECT_FALSE(p.visible);
    EXPECT_NEAR(p.body->x(), -99, 1e-3);
    EXPECT_NEAR(p.death_x, x0, 1.5);
    EXPECT_NEAR(p.death_y, y0, 1.5);
    ASSERT_EQ(r.w.count("char_die"), 1);
    eng::Instance* corpse = r.w.all("char_die")[0];
    EXPECT_DOUBLE_EQ(corpse->x, p.death_x);
    EXPECT_DOUBLE_EQ(corpse->ystart, p.death_y);  // created where he died, then it hops
    EXPECT_EQ(corpse->depth, -1000);
    EXPECT_EQ(r.w.count("char_take_picture"), 1);
    EXPECT_EQ(r.w.count("shake"), 1);
    bool reported = false;
    for (const auto& call : r.w.game().service_calls())
        if (call.service == "analytics" && !call.args.empty() &&
            call.args[0] == "Level_Failed_" + r.w.game().room_name())
            reported = true;
    EXPECT_TRUE(reported);
}

TEST(PlayerWater, FallingInCostsAHeartOrKillsWithTheBodyBelow) {
    struct Case {
        const char* name;
        int hp, hit;
        int hp_after;
        bool respawn;
    };
    const Case cases[] = {
        {"two hearts", 2, 0, 1, true},
        {"invulnerable, one heart", 1, 1, 1, true},
        {"last heart", 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ready r;
        char_& p = r.p();
        p.hp = c.hp;
        p.hit = c.hit;
        const double x0 = p.x, y0 = p.y;
        eng::Instance* water = r.w.spawn("watter", 0, 0);
        eng::Box wb = water->bbox();
        water->x += x0 - (wb.left + wb.right) / 2;
        water->y += y0 - (wb.top + wb.bottom) / 2;
        r.w.step();
        EXPECT_EQ(p.hp, c.hp_after);
        EXPECT_EQ(p.hit, 1);
        // the respawn takes him out of the water in the same step
        EXPECT_EQ(p.jump_into_watter, c.respawn ? 0 : 1);
        EXPECT_FALSE(p.visible);
        EXPECT_EQ(global.c_controll, 0);
        EXPECT_EQ(r.w.count("blacktrack_setview"), c.respawn ? 1 : 0);
        EXPECT_EQ(r.w.count("char_die"), c.respawn ? 0 : 1);
        if (!c.respawn) {
            eng::Instance* corpse = r.w.all("char_die")[0];
            EXPECT_NEAR(corpse->y, y0 + 100, 1.5);
            EXPECT_NEAR(r.w.all("char_take_picture")[0]->x, x0, 1.5);
        }
    }
}

TEST(PlayerPause, FrozenWhileThePauseFlagIsOn) {
    Ready r;
    char_& p = r.p();
    global.c_gamepause = 1;
    r.w.step();
    EXPECT_FALSE(p.active());
    EXPECT_FALSE(p.body->active());
    global.c_gamepause = 0;
    r.w.game().activate_all();
    r.w.step();
    EXPECT_TRUE(p.active());
    EXPECT_TRUE(p.body->active());
}

TEST(PlayerFire, RackGunsFireNothingButTheStandingPoseStillShows) {
    for (int gun : {1, 7}) {
        SCOPED_TRACE(gun);
        Ready r;
        char_& p = r.p();
        global.gun_num = gun;
        r.w.hold(eng::key::j);
        r.w.step(3);
        // the flash lives one step and leaves its bullet flying
        EXPECT_EQ(r.w.count("gun3effect2"), gun == 1 ? 1 : 0);
        EXPECT_EQ(p.sprite->name, "c1shoot");
    }
}

TEST(PlayerEscape, RestartsTheWholeGame) {
    Ready r;
    r.w.hold(eng::key::escape);
    r.w.step();
    EXPECT_EQ(r.w.game().room_name(), "room_start");
}

}  // namespace
