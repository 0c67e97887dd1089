/*
 * Checks the renderer that records calls instead of drawing them. One test compares its call log
 * with an expected list, one follows surfaces from creation to loss, and one measures wrapped text
 * with a real font bank.
 */
#include <gtest/gtest.h>

#include "platform/null_renderer.h"
#include "render/render_fixture.h"

namespace {

using eng::Layer;

TEST(NullRenderer, LogsOneFrameOfCallsInOrderWithTheirLayer) {
    plat::NullRenderer r;
    eng::Sprite s = rtest::solid_sprite("spr_box", 2, 2, 0xFFFFFFFF);
    // This first frame holds a sprite that must not show up later: the log has to cover the second
    // frame alone.
    r.begin_frame({}, 864, 480, eng::colors::black);
    r.draw_sprite(s, 0, 1, 1, {});
    r.end_frame();
    r.begin_frame({}, 864, 480, eng::colors::black);
    r.draw_sprite(s, 3, 10, 20, {});
    r.draw_rect(1, 2, 3, 4, eng::colors::red, 1, false);
    r.set_layer(Layer::gui);
    r.draw_line(5, 6, 7, 8, 1, eng::colors::red, 1);
    r.draw_text(9, 10, "hi", {});
    // Creating the surface adds no entry of its own; the list below expects just the drawing of
    // it.
    r.draw_surface(r.create_surface(4, 4), 11, 12, 1, 1, 1);
    r.end_frame();

    struct Want {
        const char* what;
        Layer layer;
        double x, y;
    };
    // The sprite entry ends in the frame number, 3. The layer changes to gui from the line onward,
    // after set_layer.
    const Want want[] = {{"sprite:spr_box:3", Layer::room, 10, 20},
                         {"rect", Layer::room, 1, 2},
                         {"line", Layer::gui, 5, 6},
                         {"text:hi", Layer::gui, 9, 10},
                         {"surface", Layer::gui, 11, 12}};
    ASSERT_EQ(r.calls().size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(r.calls()[i].what, want[i].what) << i;
        EXPECT_EQ(r.calls()[i].layer, want[i].layer) << i;
        EXPECT_EQ(r.calls()[i].x, want[i].x) << i;
        EXPECT_EQ(r.calls()[i].y, want[i].y) << i;
    }
}

TEST(NullRenderer, KeepsSurfaceBookkeeping) {
    plat::NullRenderer r;
    const eng::SurfaceId a = r.create_surface(10, 20);
    const eng::SurfaceId b = r.create_surface(3, 4);
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(r.surface_width(a), 10);
    EXPECT_EQ(r.surface_height(a), 20);
    eng::Sprite out;
    ASSERT_TRUE(r.sprite_from_surface(b, 0, 0, 3, 4, out));
    // A 3 x 4 area gives 12 pixels.
    EXPECT_EQ(out.frames.at(0).rgba.size(), 12u);
    r.free_surface(a);
    EXPECT_FALSE(r.surface_exists(a));
    EXPECT_TRUE(r.surface_exists(b));
    r.lose_surfaces();
    EXPECT_FALSE(r.surface_exists(b));
    EXPECT_FALSE(r.sprite_from_surface(b, 0, 0, 3, 4, out));
    // An id is not handed out again after the loss, so an old id can't come to mean a new surface.
    EXPECT_NE(r.create_surface(1, 1), b);
}

TEST(NullRenderer, MeasuresTextWithTheFontsItIsGiven) {
    plat::NullRenderer r;
    eng::FontBank fonts;
    fonts.add(rtest::tiny_font());
    r.set_fonts(&fonts);
    eng::TextStyle st;
    st.font = "tiny";
    st.wrap_width = 20;
    int w = 0, h = 0;
    r.text_size("HI HI", st, w, h);
    // "HI HI" would be 30 wide, over the limit of 20, so it becomes two lines of 2 * 6 = 12, and 2
    // * 8 = 16 high.
    EXPECT_EQ(w, 12);
    EXPECT_EQ(h, 16);
}

}  // namespace
