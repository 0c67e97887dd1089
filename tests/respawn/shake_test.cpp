// The camera shakes: jitter within a pixel, then the camera exactly where it belongs.
#include <gtest/gtest.h>

#include <cmath>

#include "game/globals.h"
#include "respawn/respawn_room.h"

namespace {

using namespace respawn_test;

/** Moves the camera each step as the soldier's camera would: 3 px right per step. */
class camera_driver final : public eng::Instance {
public:
    void on_step() override {
        ++steps;
        // Worked out from the start and the step count, not added to the current view, so a
        // shake's leftover offset can't build up. After 9 steps from 37.25 it gives 64.25.
        game().view().x = start_x + 3 * steps;
        game().view().y = start_y;
    }
    double start_x = 0, start_y = 0;
    int steps = 0;
};

// Runs each kind over a still camera, and shake1 also over a moving one, where the right place to
// end is where the driver has got to and not where the shake began.
TEST(Shake, JittersWithinAPixelForTenFramesThenPutsTheCameraBack) {
    struct Case {
        const char* kind;
        bool driven;  // something else moves the camera during the shake
    };
    const Case cases[] = {{"shake", false}, {"shake1", false}, {"shake1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.driven ? ", driven camera" : ", still camera"));
        test::TestGame tg(
            test::TestGame::Real{eng::System::windows, 1920, 1080, "",
                                 [](eng::Registry& r) { r.add<camera_driver>("camera_driver"); }});
        tg.empty_room(960, 640);
        eng::View& view = tg->view();
        // Fractions make the exact comparisons at the end strict: a camera put back on a whole
        // pixel would fail.
        view.x = 37.25;
        view.y = 12.5;
        camera_driver* driver = nullptr;
        if (c.driven) {
            driver = tg->create<camera_driver>(0, 0);
            driver->start_x = view.x;
            driver->start_y = view.y;
        }
        const eng::KindInfo* kind = tg->registry().find(c.kind);
        ASSERT_NE(kind, nullptr);
        tg->create(*kind, 100, 100);

        bool moved = false;
        for (int frame = 1; frame <= 9; ++frame) {
            tg.step();
            SCOPED_TRACE(frame);
            ASSERT_EQ(tg->count(*kind), 1);
            const double base_x = driver ? driver->start_x + 3 * driver->steps : 37.25;
            EXPECT_LE(std::abs(view.x - base_x), 1);
            EXPECT_LE(std::abs(view.y - 12.5), 1);
            // A single frame's jitter may happen to be zero, so the test asks for a visible offset
            // in at least one of the nine frames.
            moved = moved || view.x != base_x || view.y != 12.5;
        }
        EXPECT_TRUE(moved);
        // The tenth step must both remove the shake and restore the view. The driven camera
        // belongs at 37.25 + 30 = 67.25 by then.
        tg.step();
        EXPECT_EQ(tg->count(*kind), 0);
        EXPECT_EQ(view.x, driver ? driver->start_x + 3 * driver->steps : 37.25);
        EXPECT_EQ(view.y, 12.5);
        // Further steps show that nothing goes on shifting the view once the shake is gone.
        tg.step(5);
        EXPECT_EQ(view.x, driver ? driver->start_x + 3 * driver->steps : 37.25);
        EXPECT_EQ(view.y, 12.5);
    }
}

TEST(Shake, AtHisDeathTheCameraEndsExactlyWhereItWas) {
    struct Case {
        const char* name;
        bool in_water;
    };
    const Case cases[] = {{"on the ground", false}, {"in the water", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(floor_room());
        w.arrive();
        w.settle();
        const eng::View before = w.game().view();
        // Two ways to die: in water the last health point is lost to the water itself, on the
        // ground health is set to 0 directly.
        if (c.in_water) {
            w.player().hp = 1;
            w.drop_in_water(w.player().x, w.player().y);
        } else {
            w.player().hp = 0;
        }
        w.step();
        ASSERT_EQ(w.count("shake"), 1);
        EXPECT_EQ(global.c_camera_controll, 0);
        // Twice the ten frames a shake lasts, so it has ended and the camera must match the copy
        // taken before his death exactly.
        w.step(20);
        EXPECT_EQ(w.count("shake"), 0);
        EXPECT_EQ(w.game().view().x, before.x);
        EXPECT_EQ(w.game().view().y, before.y);
    }
}

}  // namespace
