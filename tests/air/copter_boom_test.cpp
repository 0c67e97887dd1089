// The copter's bomb: it blows up on its 26th step on the ground, however it got there,
// comes in front after 10 steps, is lost in water and goes once it has fallen out.
#include <gtest/gtest.h>

#include "air/air_room.h"
#include "game/enemies/air/copter.h"
#include "game/enemies/kamikaze/obj_bomb_explo.h"

using air_test::exists;
using air_test::place;
using enemy_test::Tally;
using enemy_test::World;

namespace {

obj_copter_boom& bomb_at(World& w, double x, double y) {
    return *static_cast<obj_copter_boom*>(w.spawn("obj_copter_boom", x, y));
}

}  // namespace

TEST(CopterBomb, BlowsUpOnItsTwentySixthStepOnTheGroundCountedAcrossBounces) {
    const std::vector<std::string> floor{
        "#..................#", "#..................#", "#..................#",
        "#..................#", "####################",
    };
    struct Case {
        const char* name;
        int lifted_after;  // ground steps before it is thrown up again; 0: never
    };
    // The second case lifts the bomb off the ground in mid-count: its time must go on from 10
    // after the next landing, not start again.
    const Case cases[] = {{"resting", 0}, {"thrown up after 10", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(floor);
        obj_copter_boom& b = bomb_at(w, 100, 30);
        b.depth = 3;
        // The ground steps are counted from zero only after these steps, so the bomb has to start
        // high enough to be falling through all of them.
        w.step(obj_copter_boom::front_after);
        EXPECT_EQ(b.depth, obj_copter_boom::front_depth);
        Tally t(w.game(), {"obj_bomb_explo"});
        const eng::Handle h = b.handle();
        int on_ground = 0;
        bool lifted = false;
        double x = 0, y = 0;
        for (int i = 0; i < 300 && exists(w, h); ++i) {
            // Time and place are read before the step, because the bomb may be gone after it and b
            // must not be touched then.
            const double before = b.time;
            x = b.x;
            y = b.y;
            w.step();
            t.look();
            if (!exists(w, h)) {
                // The step that removes the bomb cannot be seen in its time, so it is counted
                // here: 25 rises of time and this one make the 26th.
                ++on_ground;
                break;
            }
            if (b.time > before) ++on_ground;
            // Time stands still at 10 while the bomb is in the air, so without the flag it would
            // be thrown up again on each step of its flight.
            if (c.lifted_after && !lifted && b.time == c.lifted_after) {
                lifted = true;
                place(b, b.x, b.y - 30);
                b.body->set_velocity(0, -2);
            }
        }
        ASSERT_FALSE(exists(w, h));
        EXPECT_EQ(on_ground, obj_copter_boom::ground_steps + 1);
        ASSERT_EQ(t.made("obj_bomb_explo"), 1);
        eng::Instance* blast = w.one("obj_bomb_explo");
        // The blast belongs where the bomb was before its last step, the place saved in x and y.
        EXPECT_NEAR(blast->x, x, 1e-6);
        EXPECT_NEAR(blast->y, y, 1e-6);
        EXPECT_EQ(blast->depth, obj_bomb_explo::depth_drawn);
        EXPECT_GE(blast->image_index, 1) << "it starts at its second frame";
    }
}

TEST(CopterBomb, IsLostInWaterOrOutOfTheRoomWithoutABlast) {
    const std::vector<std::string> pool{
        "#..................#", "#..................#", "#..................#",
        "#.....~~~~.........#", "####################",
    };
    const std::vector<std::string> pit{
        "#..................#", "#..................#", "#..................#",
        "#..................#", "#####....###########",
    };
    struct Case {
        const char* name;
        const std::vector<std::string>* room;
        int splashes;
    };
    // At x = 120 the bomb falls into the pool (x 96 to 160) in one room and through the gap in the
    // floor (x 80 to 144) in the other.
    const Case cases[] = {{"into water", &pool, 1}, {"down a pit", &pit, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(*c.room);
        obj_copter_boom& b = bomb_at(w, 120, 20);
        const eng::Handle h = b.handle();
        Tally t(w.game(), {"obj_bomb_explo", "watter_blast_effect"});
        // The limit only ends the loop if the bomb never goes; the check after it then fails.
        for (int i = 0; i < 200 && exists(w, h); ++i) {
            w.step();
            t.look();
        }
        EXPECT_FALSE(exists(w, h));
        EXPECT_EQ(t.made("obj_bomb_explo"), 0);
        EXPECT_EQ(t.made("watter_blast_effect"), c.splashes);
    }
}
