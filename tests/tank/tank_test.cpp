// The tank's drive cycle: the trigger, thirty flash frames, the wall, the ledge, the turn,
// the crew, and its end.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/bosses/tank/boss_tank_explotion.h"
#include "game/globals.h"
#include "game/level/gate/trap_door.h"
#include "tank/tank_room.h"

using tank_test::Arena;
using tank_test::World;

namespace {

// The wall's face is at x = 48, the ground ends at x = 432; the tank stands at x = 360 on
// the floor at y = 112; the soldier waits on the wall, out of both sight lines.
const std::vector<std::string> arena = {
    "..............................", "..............................",
    "..............................", ".P............................",
    "###...........................", "###...........................",
    "###...................T.......", "###########################...",
};

}  // namespace

TEST(Tank, WakesWhenItComesIntoViewAndIsActiveAHundredFramesLater) {
    World w(arena);
    w.arrive();
    boss_tank_wheleup* t = w.tank();
    eng::View& v = w.game().view();
    global.c_camera_controll = 0;  // the view stays where the test puts it
    struct Case {
        double view_right;  // the view's right edge against the tank's x
        bool wakes;
    };
    for (const Case c : {Case{16, false}, Case{16.5, true}}) {
        v.x = t->x + c.view_right - v.width;
        w.step();
        EXPECT_EQ(t->triggered, c.wakes ? 1 : 0) << "view edge " << c.view_right << " px right";
        EXPECT_EQ(global.c_boss_hp, c.wakes ? 1 : 0);
    }
    EXPECT_EQ(t->active, 0);
    w.step(99);
    EXPECT_EQ(t->active, 0);
    w.step();
    EXPECT_EQ(t->active, 1);
    w.step();
    for (eng::Instance* part :
         {static_cast<eng::Instance*>(w.head_gun()), static_cast<eng::Instance*>(w.cannon())})
        EXPECT_EQ(static_cast<trap_spine*>(part)->active, 1) << part->kind_name();
}

// The flash frames are counted at the end of the frame, so a run that draws nothing counts
// them too.
TEST(Tank, ThirtyFlashFramesDuringTheWakeDriveItInItsFirstActiveStep) {
    struct Case {
        int flashes;
        bool draws;
        bool drives;
    };
    const Case cases[] = {{29, true, false}, {30, true, true}, {30, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flashes) + " flashes, " + (c.draws ? "drawn" : "undrawn"));
        World w(Arena{arena, c.draws});
        w.arrive();
        w.trigger();
        boss_tank_wheleup* t = w.tank();
        for (int i = 0; i < c.flashes; ++i) w.flash_frame();
        EXPECT_EQ(t->hit_count, c.flashes);
        while (t->active == 0) {
            ASSERT_DOUBLE_EQ(t->speed, 0);
            w.step();
        }
        // the step that made it active is its first active step
        EXPECT_DOUBLE_EQ(t->speed, c.drives ? -1 : 0);
        EXPECT_EQ(t->hit_count, c.drives ? 31 : c.flashes);
        EXPECT_EQ(t->shake_time,
                  c.drives ? boss_tank_wheleup::shake_driving : boss_tank_wheleup::shake_at_rest);
    }
}

// A tank placed mirrored fights the mirror image of the arena.
TEST(Tank, DrivesToTheWallTurnsAndDrivesBackToTheLedge) {
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "as drawn");
        std::vector<std::string> rows = arena;
        if (mirrored)
            for (std::string& r : rows) std::reverse(r.begin(), r.end());
        const double m = mirrored ? -1 : 1;
        // from the tank's side of the arena: the wall's face and the ground's end, mirrored
        auto side_x = [&](double x) { return mirrored ? 480 - x : x; };
        World w(Arena{rows, true, mirrored});
        w.arrive();
        w.wake();
        boss_tank_wheleup* t = w.tank();
        EXPECT_DOUBLE_EQ(t->image_xscale, m);
        EXPECT_DOUBLE_EQ(w.head_gun()->image_xscale, m);
        ASSERT_TRUE(w.start_drive());
        w.step(10);
        const double x0 = t->x;
        w.step(20);
        EXPECT_NEAR(t->x - x0, -20 * m, 0.5);  // 1 px a step toward the side it looks at
        ASSERT_TRUE(w.until_turned(400));
        // stopped with the wall 30 px ahead, 5 px above its floor (it had this step's speed)
        const double wall_probe = side_x(t->x - 30 * m);
        EXPECT_LE(wall_probe, 48);
        EXPECT_GE(wall_probe, 46);
        EXPECT_DOUBLE_EQ(t->image_xscale, -m);
        EXPECT_DOUBLE_EQ(t->speed, 0);
        EXPECT_EQ(t->hit_count, 0);
        EXPECT_NE(w.crew(), nullptr);
        EXPECT_DOUBLE_EQ(w.head_gun()->image_xscale, -m);
        ASSERT_TRUE(w.start_drive());
        EXPECT_DOUBLE_EQ(t->speed, m);
        ASSERT_TRUE(w.until_turned(500));
        // stopped where the ground ends 31 px behind it
        const double ledge_probe = side_x(t->x + 31 * m);
        EXPECT_GE(ledge_probe, 432);
        EXPECT_LE(ledge_probe, 434);
        EXPECT_DOUBLE_EQ(t->image_xscale, m);
    }
}

TEST(Tank, WhileItTurnsItHasNoPartsAndShotsHitOnlyTheHull) {
    World w(arena);
    w.arrive();
    w.wake();
    boss_tank_wheleup* t = w.tank();
    ASSERT_TRUE(w.start_drive());
    for (int i = 0; i < 400 && !t->turning(); ++i) w.step();
    ASSERT_TRUE(t->turning());
    for (const char* part :
         {"boss_tank_dau", "boss_tank_than", "boss_tank_whele_down", "boss_tank_mob"})
        EXPECT_EQ(w.count(part), 0) << part;
    global.Gun1_dame = 10;
    eng::Instance* shot = w.game().create("gun3effect2", t->x - 16, t->y - 20);
    shot->image_xscale = 1;
    w.step(10);
    EXPECT_DOUBLE_EQ(global.boss_hp, boss_tank_wheleup::full_hp - 10);
    EXPECT_TRUE(t->turning());
    EXPECT_EQ(w.count("boss_tank_mob"), 0);  // no new crew climbs aboard during the turn
}

TEST(Tank, AStompMidDriveHaltsItForAHundredAndFiftyFramesThenItDrivesOn) {
    World w(arena);
    w.arrive();
    w.wake();
    boss_tank_wheleup* t = w.tank();
    ASSERT_TRUE(w.start_drive());
    w.step(20);
    // the soldier drops onto the crew from above
    boss_tank_mob* mob = w.crew();
    const double crew_top = mob->bbox().top;
    w.put_player(mob->x, crew_top - 4);
    w.player()->body->set_velocity(0, 2);
    int knocked_at = -1;
    for (int i = 0; i < 20 && knocked_at < 0; ++i) {
        w.step();
        if (w.count("boss_tank_mob_flip") == 1) knocked_at = i;
    }
    ASSERT_GE(knocked_at, 0) << "never stomped";
    w.step();
    EXPECT_EQ(w.crew(), nullptr);
    w.put_player(24, 64);  // back on the wall, out of the way
    const double stopped_at = t->x;
    int halted = 0;
    while (w.count("boss_tank_mob_flip") == 1 && halted < 300) {
        w.step();
        ++halted;
        ASSERT_NEAR(t->x, stopped_at, 0.05) << "moved after " << halted << " frames";
        ASSERT_DOUBLE_EQ(t->speed, -1);  // the drive is kept
    }
    EXPECT_NEAR(halted, boss_tank_mob_flip::down_frames - 1, 2);
    w.step(2);
    ASSERT_NE(w.crew(), nullptr);
    EXPECT_NEAR(w.crew()->y, t->y - boss_tank_wheleup::crew_lift, 1.5);
    w.step(10);
    EXPECT_LT(t->x, stopped_at - 8);  // on to the left again
}

TEST(Tank, ShotsOnTheCrewFlashTheTankAndCountButCostNoHp) {
    World w(arena);
    w.arrive();
    w.wake();
    global.Gun1_dame = 10;
    boss_tank_mob* mob = w.crew();
    const int before = w.tank()->hit_count;
    eng::Instance* shot = w.game().create("gun3effect2", mob->x - 8, mob->y - 6);
    shot->image_xscale = 1;
    bool hull_white = false;
    for (int i = 0; i < 5; ++i) {
        w.step();
        for (const plat::NullRenderer::Call& c : w.renderer().calls())
            if (c.what.rfind("sprite:sprite196:", 0) == 0 && c.white) hull_white = true;
    }
    EXPECT_TRUE(hull_white);
    EXPECT_EQ(w.tank()->hit_count, before + 1);
    EXPECT_DOUBLE_EQ(global.boss_hp, boss_tank_wheleup::full_hp);
    EXPECT_NE(w.crew(), nullptr);  // its hp never ends it
}

TEST(Tank, AtZeroItBlowsUpAndTheWreckOpensTheGate) {
    const std::vector<std::string> with_gate = {
        "..............................", "..............................",
        "..............................", ".P..........................G.",
        "###.........................#.", "###.........................#.",
        "###...................T.....#.", "###########################...",
    };
    struct Case {
        double hp;
        bool falls;
    };
    for (const Case c : {Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE("hp " + std::to_string(c.hp));
        World w(with_gate);
        w.arrive();
        w.wake();
        const double tx = w.tank()->x;
        global.boss_hp = c.hp;
        w.step();
        EXPECT_EQ(w.tank() == nullptr, c.falls);
        if (!c.falls) continue;
        EXPECT_EQ(global.c_boss_hp, 0);
        for (const char* part : {"boss_tank_dau", "boss_tank_than", "boss_tank_whele_down",
                                 "boss_tank_mob", "boss_tank_wheleup"})
            EXPECT_EQ(w.count(part), 0) << part;
        auto wrecks = w.game().all<boss_tank_explotion>();
        ASSERT_EQ(wrecks.size(), 1u);
        EXPECT_DOUBLE_EQ(wrecks[0]->x, tx);
        EXPECT_EQ(wrecks[0]->depth, 50);
        w.step(149);
        EXPECT_EQ(w.count("object156"), 0);
        EXPECT_EQ(w.game().all<game::trap_door>()[0]->active, 0);
        w.step();
        const struct {
            const char* kind;
            int depth;
        } pieces[] = {
            {"object156", 49}, {"object1561", 49}, {"object15611", 51}, {"object156111", 52}};
        for (const auto& p : pieces) {
            ASSERT_EQ(w.count(p.kind), 1) << p.kind;
            EXPECT_EQ(w.all(p.kind)[0]->depth, p.depth) << p.kind;
        }
        EXPECT_EQ(wrecks[0]->sprite, w.game().sprites().find("sprite210"));
        EXPECT_EQ(w.game().all<game::trap_door>()[0]->active, 1);
    }
}

TEST(Tank, WithTheWallAndTheLedgeAtOnceItTurnsOnTheSpotAndLooksAndFiresTheOtherWay) {
    // The tank at x = 88: 30 px ahead (x = 58) is the wall's tile, 31 px behind (x = 119) the
    // gap; the soldier stands beyond the gap, level with it.
    const std::vector<std::string> tight = {
        "..................", "..................", "..................", "..................",
        "..................", "...#..............", "...#.T.......P....", "#######.##########",
    };
    World w(tight);
    w.arrive();
    char_* p = w.player();
    p->hp = p->hpmax = 100;  // the shells come his way once it has turned
    w.wake();
    boss_tank_wheleup* t = w.tank();
    const double x0 = t->x;
    w.step(40);
    EXPECT_EQ(w.cannon()->count, 0);  // it looks left, he is on its right
    for (int i = 0; i < 30; ++i) w.flash_frame();
    w.step();
    // the drive starts and ends in one step: the wall is already 30 px ahead
    EXPECT_TRUE(t->turning());
    EXPECT_DOUBLE_EQ(t->speed, 0);
    ASSERT_TRUE(w.until_turned());
    EXPECT_NEAR(t->x, x0, 0.5);
    EXPECT_DOUBLE_EQ(t->image_xscale, -1);
    for (eng::Instance* part :
         {static_cast<eng::Instance*>(w.head_gun()), static_cast<eng::Instance*>(w.cannon()),
          static_cast<eng::Instance*>(w.crew())})
        EXPECT_DOUBLE_EQ(part->image_xscale, -1) << part->kind_name();
    // now its lines look right: the cannon counts him and its shells fly his way
    w.step(30);
    EXPECT_GT(w.cannon()->count, 0);
    for (int i = 0; i < 60 && w.count("boss_bullet_b_1") == 0; ++i) w.step();
    ASSERT_GT(w.count("boss_bullet_b_1"), 0);
    eng::Instance* shell = w.all("boss_bullet_b_1")[0];
    EXPECT_NEAR(shell->xstart, t->x + 18, 1e-9);
    const double sx = shell->x;
    w.step();
    EXPECT_NEAR(shell->x - sx, 3, 0.01);
    // thirty more: it drives right, meets the end of the ground at once and turns back
    for (int i = 0; i < 30; ++i) w.flash_frame();
    for (int i = 0; i < 5 && !t->turning(); ++i) w.step();
    EXPECT_TRUE(t->turning());
    ASSERT_TRUE(w.until_turned());
    EXPECT_DOUBLE_EQ(t->image_xscale, 1);
    EXPECT_NEAR(t->x, x0, 1.5);
}
