// Water: the splash rule every faller keeps, the splash itself, the reflection
// strip's mirror height and its off-screen picture.
#include <gtest/gtest.h>

#include "game/level/water/watter.h"
#include "game/level/water/watter1.h"
#include "game/level/water/watter_blast_effect.h"
#include "water_fixture.h"

namespace {

using water_test::Placed;

// Two 16 px tiles from x 64 cover 64 up to but not including 96, so x 95 splashes and x 96 does
// not. The line itself counts as water: y 96 is in, y 95 is out.
TEST(Splash, WhatFallsIntoWaterSplashesAtTheLineAndIsGone) {
    struct Case {
        const char* what;
        double x, y;  // the faller's origin; the pool's line is at y 96, tiles from x 64 to 96
        bool splashes;
    };
    for (const Case& c : std::vector<Case>{
             {"just under the line", 70, 97, true},
             {"on the line", 80, 96, true},
             {"deep in the tile's box", 95, 108, true},
             {"a pixel above the line", 80, 95, false},
             {"beside the pool", 96, 100, false},
             {"beside the pool on the left", 63, 100, false},
         }) {
        SCOPED_TRACE(c.what);
        water_test::Game g;
        std::vector<Placed> objects;
        water_test::add_pool(objects, 64, 96, 2);
        objects.push_back({"faller", c.x, c.y});
        g.load(water_test::room(320, 160, objects));
        g.tg.step();
        EXPECT_EQ(g.count("faller"), c.splashes ? 0 : 1);
        auto splashes = g.tg->all<watter_blast_effect>();
        // Has to stop the test on a mismatch, because splashes[0] is read below.
        ASSERT_EQ(splashes.size(), c.splashes ? 1u : 0u);
        if (c.splashes) {
            EXPECT_EQ(splashes[0]->x, c.x);
            // The splash keeps the faller's x but takes its y from the pool: the faller at y 108
            // also splashes at 96.
            EXPECT_EQ(splashes[0]->y, 96);
            EXPECT_EQ(splashes[0]->depth, 101);
            EXPECT_EQ(g.sounds("s_watter_blash"), 1);
        }
    }
}

// Calls the rule by hand right after loading, before the faller's own step has tested its origin.
// The point given is (60 + 10, 101 - 5) = (70, 96), inside the tile from x 64 to 80 and exactly on
// its line.
TEST(Splash, TheTestedPointCanBeMovedAndTheSplashStandsThere) {
    water_test::Game g;
    std::vector<Placed> objects;
    water_test::add_pool(objects, 64, 96, 1);
    objects.push_back({"faller", 60, 101});  // its own origin is beside the pool
    g.load(water_test::room(320, 160, objects));
    eng::Instance* f = g.tg->first<water_test::faller>();
    ASSERT_TRUE(game::splash_if_in_water(*f, f->x + 10, f->y - 5));
    // The faller is gone as soon as the call returns; no step is needed for alive() to turn false.
    EXPECT_FALSE(f->alive());
    auto splashes = g.tg->all<watter_blast_effect>();
    ASSERT_EQ(splashes.size(), 1u);
    // 70 is the tested x, not the faller's own 60.
    EXPECT_EQ(splashes[0]->x, 70);
    EXPECT_EQ(splashes[0]->y, 96);
}

TEST(Splash, PlaysSilentlyWithSoundOffAndRemovesItselfWhenDone) {
    water_test::Game g;
    g.load(water_test::room(320, 160, {}));
    // Must come after the fixture is built, since its constructor resets the globals.
    global.sfx = 0;
    eng::Instance* anyone = g.tg->create<water_test::faller>(10, 10);
    // There is no pool in this room, so a splash can come from nothing but this direct call.
    game::watter_splash(*anyone, 40, 50);
    EXPECT_EQ(g.sounds("s_watter_blash"), 0);
    g.tg.step(200);
    EXPECT_EQ(g.count<watter_blast_effect>(), 0);
    EXPECT_TRUE(anyone->alive());  // making a splash alone removes nobody
}

TEST(Water, DrawsItsBodyAndThenItsSurfaceOverEverything) {
    water_test::Game g;
    std::vector<Placed> objects;
    water_test::add_pool(objects, 64, 96, 1);
    g.load(water_test::room(320, 160, objects));
    g.tg.step();
    const auto& calls = g.tg.renderer().calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].what, "rect");
    // The body starts one pixel under the line at 96, and the surface sprite drawn after it stands
    // on the line itself.
    EXPECT_EQ(calls[0].y, 97);
    // rfind with position 0 is a starts-with test; whatever follows the colon is left open.
    EXPECT_EQ(calls[1].what.rfind("sprite:spr_watter:", 0), 0u);
    EXPECT_EQ(calls[1].y, 96);
}

// The strip stands at (32, 64); a floor tile is placed at the offset below it.
TEST(Reflection, MirrorHeightComesFromTheNearestFloorUnderTheStrip) {
    struct Case {
        const char* what;
        std::vector<Placed> floors;
        bool floors_first;
        double height;
    };
    // For the plain blocks the height is the block's y minus the strip's 64: a block at 96 gives
    // 32, and of two at 104 and 88 the nearer gives 24. A block at 112 is still found and gives
    // 48, while one at 120 is too far, so the height stays at the 64 a strip has with no floor at
    // all.
    for (const Case& c : std::vector<Case>{
             {"no floor", {}, false, 64},
             {"floor 32 below", {{"block", 32, 96}}, false, 32},
             {"floor 16 below", {{"block", 32, 80}}, false, 16},
             {"floor 48 below", {{"block", 32, 112}}, false, 48},
             {"floor 56 below is out of reach", {{"block", 32, 120}}, false, 64},
             {"a tile whose box reaches the search line", {{"block", 32, 72}}, false, 8},
             {"floor placed before the strip", {{"block", 32, 96}}, true, 32},
             {"two floors: the nearer one, whatever the order",
              {{"block", 32, 104}, {"block", 32, 88}},
              false,
              24},
             {"a tall floor level with the line", {{"tall_floor", 32, 64}}, false, 48},
             {"a tall floor above the line", {{"tall_floor", 32, 44}}, false, 1},
             {"a floor whose origin lies far below", {{"low_origin_floor", 32, 164}}, false, 64},
         }) {
        SCOPED_TRACE(c.what);
        water_test::Game g;
        std::vector<Placed> objects;
        // The strip is listed after the floors in one case and before them in the others, so the
        // height must not depend on which of them comes first in the room.
        if (c.floors_first) objects = c.floors;
        objects.push_back({"watter1", 32, 64});
        if (!c.floors_first) objects.insert(objects.end(), c.floors.begin(), c.floors.end());
        g.load(water_test::room(320, 256, objects));
        watter1* strip = g.tg->first<watter1>();
        // Read before the first step: the height is already settled once the room has loaded.
        EXPECT_EQ(strip->maxheight, c.height);
        g.tg.step();
        // The picture holds 3 pixels for each room pixel, so a height of 32 needs a surface 96
        // high. It exists only after a step has drawn the strip.
        EXPECT_EQ(g.tg.renderer().surface_height(strip->my_surface), c.height * 3);
    }
}

// A scale of -3 makes the 16 px strip 48 wide and flips it to the left of its x, so it covers -16
// to 32. The width must come out positive, and the picture must start at the left end, 32 - 48 =
// -16.
TEST(Reflection, ScaledStripMirrorsItsWholeWidth) {
    water_test::Game g;
    g.load(water_test::room(
        320, 160, {{"watter1", 32, 64, R"({"name":"image_xscale","type":"float","value":-3})"}}));
    watter1* strip = g.tg->first<watter1>();
    EXPECT_EQ(strip->maxwidth, 48);
    g.tg.step();
    EXPECT_EQ(g.tg.renderer().surface_width(strip->my_surface), 144);
    EXPECT_EQ(g.tg.renderer().calls().back().x, 32 - 48);  // drawn over the strip, not beside it
}

// Counts the pictures drawn in the latest frame. Earlier frames are not included: after two steps
// with the strip on screen the result is still 1.
int surface_draws(water_test::Game& g) {
    int n = 0;
    for (const auto& c : g.tg.renderer().calls())
        if (c.what == "surface") ++n;
    return n;
}

TEST(Reflection, HoldsAPictureOnlyWhileSwitchedOnAndOnScreen) {
    water_test::Game g;
    g.load(water_test::room(1200, 400, {{"watter1", 32, 64}}));
    watter1* strip = g.tg->first<watter1>();
    auto& r = g.tg.renderer();

    global.water_shadow = 0;
    g.tg.step(3);
    // An id of 0 means that the strip holds no picture.
    EXPECT_EQ(strip->my_surface, 0);
    EXPECT_EQ(surface_draws(g), 0);

    global.water_shadow = 1;
    g.tg.step();
    int first = strip->my_surface;
    ASSERT_TRUE(r.surface_exists(first));
    ASSERT_EQ(surface_draws(g), 1);
    EXPECT_EQ(r.calls().back().what, "surface");
    EXPECT_EQ(r.calls().back().x, 32);
    // With no floor below, the mirror height is 64, so the picture is drawn at the strip's y plus
    // that height plus one: 129.
    EXPECT_EQ(r.calls().back().y, 64 + 64 + 1);
    g.tg.step(5);
    EXPECT_EQ(strip->my_surface, first);  // kept, not made every frame

    global.water_shadow = 0;
    g.tg.step();
    // Switching off must do both: free the surface and set the strip's id back to 0, so that no
    // stale id is drawn later.
    EXPECT_FALSE(r.surface_exists(first));
    EXPECT_EQ(strip->my_surface, 0);
    EXPECT_EQ(surface_draws(g), 0);

    // Only the horizontal position of the view counts.
    global.water_shadow = 1;
    struct Case {
        double view_x, view_y;
        bool active;
    };
    // The strip covers x 32 to 48 and the view is 288 wide. Touching an edge still counts: a view
    // at 48 has the strip's right end on its left edge, and one at -256 ends at 32, the strip's
    // left end. One pixel further, at 49, the strip is off. The first case moves the view down 200
    // px, which changes nothing.
    for (const Case& c : std::vector<Case>{{0, 200, true},
                                           {40, 0, true},
                                           {48, 0, true},
                                           {49, 0, false},
                                           {-300, 0, false},
                                           {-256, 0, true}}) {
        SCOPED_TRACE(c.view_x);
        g.tg->view().x = c.view_x;
        g.tg->view().y = c.view_y;
        g.tg.step(2);
        EXPECT_EQ(strip->active, c.active ? 1 : 0);
        EXPECT_EQ(strip->my_surface != 0, c.active);
        EXPECT_EQ(surface_draws(g), c.active ? 1 : 0);
    }
}

// A surface can vanish while the strip still holds its id, so the draw has to check that it exists
// and not merely that the id is nonzero. The new one must have the full size again: 16 * 3 = 48 by
// 64 * 3 = 192.
TEST(Reflection, ALostPictureIsMadeAgainOnTheNextDraw) {
    water_test::Game g;
    g.load(water_test::room(320, 160, {{"watter1", 32, 64}}));
    watter1* strip = g.tg->first<watter1>();
    g.tg.step();
    ASSERT_TRUE(g.tg.renderer().surface_exists(strip->my_surface));

    g.tg.renderer().lose_surfaces();
    g.tg.step();
    EXPECT_TRUE(g.tg.renderer().surface_exists(strip->my_surface));
    EXPECT_EQ(g.tg.renderer().surface_width(strip->my_surface), 48);
    EXPECT_EQ(g.tg.renderer().surface_height(strip->my_surface), 192);
    EXPECT_EQ(surface_draws(g), 1);
}

TEST(Reflection, RemovedStripFreesItsPicture) {
    water_test::Game g;
    g.load(water_test::room(320, 160, {{"watter1", 32, 64}}));
    watter1* strip = g.tg->first<watter1>();
    g.tg.step();
    // Copied before the strip is destroyed, so the surface can still be asked for by its id.
    int id = strip->my_surface;
    strip->destroy();
    EXPECT_FALSE(g.tg.renderer().surface_exists(id));
}

}  // namespace
