// The jet's diagonal shot: made by its muzzle a step later, 2 px ahead and 2 down a step,
// ended by ground or by the soldier in any state (a heart only from one who can be hurt),
// gone once it has left the room.
#include <gtest/gtest.h>

#include "air/air_room.h"
#include "game/enemies/air/jet_shots.h"
#include "game/player/char_.h"

using air_test::exists;
using enemy_test::Tally;
using enemy_test::World;

namespace {

// A tile is 16 px, so this hall is 320 px wide and the top of its floor is at y = 80.
const std::vector<std::string> room{
    "#..................#", "#..................#", "#..................#",
    "#..................#", "#.........P........#", "####################",
};

}  // namespace

TEST(JetShot, TheMuzzleMakesOneShotAStepLaterWithItsFacingAndGoesAfterThree) {
    World w(room);
    auto* m = w.spawn("obj_jet_bullet1", 100, 20);
    m->image_xscale = -1;
    // The tally is set up before the step so that a shot born in that step counts as new; the
    // second look, two steps on, must find no other.
    Tally t(w.game(), {"obj_jet_bullet2"});
    w.step();
    t.look();
    ASSERT_EQ(t.made("obj_jet_bullet2"), 1);
    auto* shot = w.one("obj_jet_bullet2");
    EXPECT_EQ(shot->image_xscale, -1);
    EXPECT_EQ(shot->depth, game::Muzzle::shot_depth);
    w.step(2);
    t.look();
    EXPECT_EQ(t.made("obj_jet_bullet2"), 1);
    EXPECT_EQ(w.count("obj_jet_bullet1"), 0);
}

TEST(JetShot, DivesAtFortyFiveDegreesAndSparksOnTheFloor) {
    for (double facing : {1.0, -1.0}) {
        SCOPED_TRACE(facing);
        World w(room);
        auto* shot = w.spawn("obj_jet_bullet2", facing > 0 ? 60 : 250, 10);
        shot->image_xscale = facing;
        // These two steps stay out of the measurement; the next ten, at 2 px each way, give the 20
        // px expected below.
        w.step(2);
        const double x0 = shot->x, y0 = shot->y;
        w.step(10);
        EXPECT_NEAR((shot->x - x0) * facing, 20, 0.01);
        EXPECT_NEAR(shot->y - y0, 20, 0.01);
        // The handle tells whether the shot still exists, so the pointer is read only while it
        // does, and the last place before the end is kept.
        const eng::Handle h = shot->handle();
        double last_x = shot->x, last_y = shot->y;
        for (int i = 0; i < 100 && exists(w, h); ++i) {
            last_x = shot->x;
            last_y = shot->y;
            w.step();
        }
        ASSERT_FALSE(exists(w, h));
        ASSERT_EQ(w.count("obj_canon_bullet2"), 1);
        auto* spark = w.one("obj_canon_bullet2");
        EXPECT_NEAR(spark->x, last_x + facing, 0.01);
        EXPECT_NEAR(spark->y, last_y, 0.01);
        EXPECT_EQ(spark->image_xscale, facing);
    }
}

TEST(JetShot, EndsOnTheSoldierInAnyStateAndHurtsOnlyOneWhoCanBeHurt) {
    for (bool vulnerable : {true, false}) {
        SCOPED_TRACE(vulnerable ? "can be hurt" : "already hurt");
        World w(room);
        w.arrive();
        char_& p = *w.game().first<char_>();
        p.hp = p.hpmax = 3;
        if (!vulnerable) p.hit = 1;
        // From 30 px to his left and 45 above, 15 steps bring the shot to his x and 15 px above
        // his y, before it can reach the floor.
        const eng::Handle h = w.spawn("obj_jet_bullet2", p.x - 30, p.y - 45)->handle();
        for (int i = 0; i < 40 && exists(w, h); ++i) w.step();
        EXPECT_FALSE(exists(w, h));
        EXPECT_EQ(w.count("obj_canon_bullet2"), 1);
        EXPECT_EQ(p.hp, vulnerable ? 2 : 3);
    }
}

TEST(JetShot, GoesOnceOutOfTheRoomAtASideWithNoSpark) {
    const std::vector<std::string> open{
        "...................", "...................", "...................",
        "...................", "...................", "..................#",
    };
    World w(open);
    // Moving right 2 px a step from x = 280, it passes the room's edge at 304 after 12 steps, at y
    // = 28, far above the one block.
    const eng::Handle h = w.spawn("obj_jet_bullet2", 280, 4)->handle();
    for (int i = 0; i < 60 && exists(w, h); ++i) w.step();
    EXPECT_FALSE(exists(w, h));
    EXPECT_EQ(w.count("obj_canon_bullet2"), 0);
}
