// The straight shot: level at 3 px a step from its muzzle, ended by ground or the soldier
// (in any state, hurting him only while he can be hurt, knocked the way it flew), on
// through water, and gone once it has left the room.
#include <gtest/gtest.h>

#include "enemies/enemy_room.h"
#include "game/enemies/shots/straight_shot.h"
#include "game/player/char_.h"

using enemy_test::Tally;
using enemy_test::World;

namespace {

// Tiles are 16 px, so the floor's top is at y = 80 and the right wall's face at x = 304, the
// figures the flight tests rest on.
const std::vector<std::string> room{
    "#..................#", "#..................#", "#..................#",
    "#..................#", "#.........P........#", "####################",
};

}  // namespace

TEST(StraightShot, TheMuzzleMakesOneShotAStepLaterAndGoesAfterThree) {
    World w(room);
    eng::Instance* m = w.spawn("obj_canon_bullet", 100, 40);
    m->image_xscale = -1;
    Tally t(w.game(), {"obj_canon_bullet1"});
    w.step();
    t.look();
    ASSERT_EQ(t.made("obj_canon_bullet1"), 1);
    auto* shot = w.one("obj_canon_bullet1");
    EXPECT_EQ(shot->image_xscale, -1);
    EXPECT_EQ(shot->depth, obj_canon_bullet::shot_depth);
    // Two more steps bring the muzzle to its third. The count staying at one shows that it does
    // not fire again before it goes.
    w.step(2);
    t.look();
    EXPECT_EQ(t.made("obj_canon_bullet1"), 1);
    EXPECT_EQ(w.count("obj_canon_bullet"), 0);
}

TEST(StraightShot, FliesLevelAtThreeAndSparksOnAWall) {
    World w(room);
    const eng::Handle shot = w.spawn("obj_canon_bullet1", 60, 30)->handle();
    // Measuring starts after two steps, so whatever happens as the shot starts up stays out of the
    // distance. Ten steps at 3 px then give 30.
    w.step(2);
    const double x0 = w.game().get(shot)->x;
    w.step(10);
    EXPECT_NEAR(w.game().get(shot)->x - x0, 30, 0.01);
    EXPECT_NEAR(w.game().get(shot)->y, 30, 0.01);
    // From about x = 96 to the wall at 304 is some 70 steps, so 200 is only a bound that keeps a
    // shot that never ends from hanging the test.
    for (int i = 0; i < 200 && w.game().get(shot); ++i) w.step();
    ASSERT_EQ(w.game().get(shot), nullptr);
    EXPECT_EQ(w.count("obj_canon_bullet2"), 1);
    EXPECT_GT(w.one("obj_canon_bullet2")->x, 300);
}

TEST(StraightShot, EndsOnTheSoldierInAnyStateAndHurtsOnlyAVulnerableOne) {
    struct Case {
        const char* name;
        double facing;
        bool vulnerable;
        bool hurt;
    };
    const Case cases[] = {
        {"from the left", 1, true, true},
        {"from the right", -1, true, true},
        {"on a soldier already hurt", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(room);
        w.arrive();
        char_& p = *w.game().first<char_>();
        p.hp = p.hpmax = 3;
        if (!c.vulnerable) p.hit = 1;
        const double px = p.x;
        // The start lies 40 px behind the flight: facing 1 starts left of the soldier and flies
        // right, facing -1 the reverse. At 3 px a step it reaches him well within the 40 steps
        // allowed.
        eng::Instance* made = w.spawn("obj_canon_bullet1", p.x - 40 * c.facing, p.y - 10);
        made->image_xscale = c.facing;
        const eng::Handle shot = made->handle();
        for (int i = 0; i < 40 && w.game().get(shot); ++i) w.step();
        EXPECT_EQ(w.game().get(shot), nullptr);
        EXPECT_EQ(w.count("obj_canon_bullet2"), 1);
        EXPECT_EQ(p.hp, c.hurt ? 2 : 3);
        if (c.hurt) {
            w.step(5);
            // Multiplying by the facing folds both directions into one check: flying left, he must
            // move to a smaller x, and a negative shift times -1 is positive.
            EXPECT_GT((p.x - px) * c.facing, 0) << "knocked the way the shot flew";
        }
    }
}

TEST(StraightShot, FliesOnThroughWaterAndGoesOnceOutOfTheRoom) {
    const std::vector<std::string> open{
        "...................", "...................", "~~~~~~~~~~~~~~~~~~~",
        "~~~~~~~~~~~~~~~~~~~", "###################",
    };
    World w(open);
    // Height 45 is inside the water, which starts at y = 32. Ten steps carry the shot to about x =
    // 280, still short of the room's edge at 19 * 16 = 304.
    const eng::Handle shot = w.spawn("obj_canon_bullet1", 250, 45)->handle();
    w.step(10);
    ASSERT_NE(w.game().get(shot), nullptr) << "water does not stop it";
    for (int i = 0; i < 60 && w.game().get(shot); ++i) w.step();
    EXPECT_EQ(w.game().get(shot), nullptr);
    // Leaving the room makes no spark, unlike ending on a wall or on the soldier.
    EXPECT_EQ(w.count("obj_canon_bullet2"), 0);
}
