/*
 * Draws fixed scenes without a window and compares the screenshots with stored images. Each scene
 * is a function that receives the renderer and two sprites, and the test wraps it in one frame.
 * The screenshot goes to a temporary folder and is then compared channel by channel with the
 * golden image of the same name. When that image is absent, or an update is asked for through the
 * environment, the new picture is stored instead and the test fails.
 */
#include <gtest/gtest.h>

#include "support/case_name.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/sdl_renderer.h"
#include "render/render_fixture.h"

namespace {

namespace fs = std::filesystem;
using eng::Color;
using eng::Layer;

// A 12x12 figure that looks different under every flip and quarter turn.
eng::Sprite figure(const std::string& name) {
    // The origin (6, 6) is the middle of the 12 x 12 art, so flips and turns pivot about its
    // centre.
    return rtest::art_sprite(name,
                             {
                                 "....bbbb....",
                                 "...bbbbbb...",
                                 "..bbbbbyyb..",
                                 "..bbbbbyyb..",
                                 "..bbbbbbbb..",
                                 "...bbbbbb...",
                                 "....bbbb....",
                                 "...bbbbbbbb.",
                                 "..bbbbbbbbbb",
                                 "..bbbbbb....",
                                 "..bb..bb....",
                                 ".rrr..bb....",
                             },
                             {{'b', 0x3070E0FF}, {'y', 0xF0E040FF}, {'r', 0xE03030FF}}, 6, 6);
}

struct Scene {
    const char* name;
    std::function<void(plat::SdlRenderer&, const eng::Sprite&, const eng::Sprite&)> draw;
};

void draw_sprites(plat::SdlRenderer& r, const eng::Sprite& fig, const eng::Sprite& box) {
    // Returns fresh default settings. Assigning d from it before each variant keeps a flip, tint
    // or alpha from carrying over into the next one.
    auto how = [] { return eng::SpriteDraw{}; };
    r.draw_sprite(fig, 0, 24, 30, how());
    auto d = how();
    d.xscale = -1;
    r.draw_sprite(fig, 0, 56, 30, d);
    d = how();
    d.angle = 90;
    r.draw_sprite(fig, 0, 88, 30, d);
    d = how();
    d.tint = {80, 255, 80, 255};
    r.draw_sprite(fig, 0, 120, 30, d);
    d = how();
    d.alpha = 0.5;
    r.draw_sprite(fig, 0, 152, 30, d);
    d = how();
    d.white = true;
    r.draw_sprite(fig, 0, 184, 30, d);
    // Deeper first: the box is behind, the figure in front.
    r.draw_sprite(box, 0, 210, 22, how());
    r.draw_sprite(fig, 0, 222, 34, how());
    d = how();
    d.xscale = d.yscale = 2;
    d.angle = 45;
    r.draw_sprite(fig, 0, 264, 40, d);
    // Takes the top 12 x 6 of the figure and puts it at a fractional position, so the golden image
    // also pins down how such positions are rounded.
    r.draw_sprite_part(fig, 0, 0, 0, 12, 6, 24.34, 70.67, how());
}

void draw_shapes_and_gui(plat::SdlRenderer& r, const eng::Sprite& fig, const eng::Sprite&) {
    r.draw_rect(10, 10, 60, 40, eng::colors::yellow, 1, true);
    r.draw_rect(30, 20, 80, 50, eng::colors::red, 0.5, false);
    r.draw_line(100, 10, 160, 50, 3, eng::colors::white, 1);
    r.draw_line(100, 60, 160, 60, 1, eng::colors::yellow, 1);
    r.draw_round_rect(180, 10, 230, 40, 6, {60, 200, 90, 255}, 1, false);
    r.draw_round_rect(240, 10, 280, 40, 8, eng::colors::white, 1, true);
    r.draw_sprite(fig, 0, 40, 100, {});

    // Between set_target and reset_target, drawing goes to the surface in its own coordinates: the
    // line from (0, 0) to (39, 29) joins the corners of the 40 x 30 area.
    const eng::SurfaceId surf = r.create_surface(40, 30);
    r.set_target(surf);
    r.clear_target({200, 40, 200, 255}, 1);
    r.draw_line(0, 0, 39, 29, 2, eng::colors::white, 1);
    r.draw_sprite(fig, 0, 20, 15, {});
    r.reset_target();

    r.set_layer(Layer::gui);
    eng::TextStyle st;
    st.font = "tiny";
    st.color = eng::colors::yellow;
    st.halign = eng::HAlign::center;
    st.valign = eng::VAlign::middle;
    st.xscale = st.yscale = 3;
    // The GUI is 864 x 480 here, so (432, 240) is its centre.
    r.draw_text(432, 240, "HELLO", st);
    // Clears the alignment and scale set above, and the font name too, which is why the font is
    // set again.
    st = {};
    st.font = "tiny";
    st.color = {80, 220, 255, 255};
    // Nine glyphs of 6 make 54, more than 30, so the text breaks into TWO and LINES.
    st.wrap_width = 30;
    st.xscale = st.yscale = 2;
    r.draw_text(20, 300, "TWO LINES", st);
    // Font and colour stay from the text before; only the settings that differ are changed.
    st.halign = eng::HAlign::right;
    st.wrap_width = -1;
    st.alpha = 0.5;
    st.xscale = st.yscale = 1;
    r.draw_text(850, 20, "HI?\nLOW", st);
    // Shown at double scale, 80 x 60, and freed only after this draw has used it.
    r.draw_surface(surf, 700, 350, 2, 2, 1);
    r.free_surface(surf);
}

void PrintTo(const Scene& s, std::ostream* os) {
    *os << s.name;
}

class Golden : public ::testing::TestWithParam<Scene> {};

// Pixels may differ by two levels per channel (driver rounding); at most 0.5% may differ more.
TEST_P(Golden, MatchesTheCheckedInImage) {
    const Scene& scene = GetParam();
    auto r = plat::SdlRenderer::create_headless(288, 160);
    eng::FontBank fonts;
    fonts.add(rtest::tiny_font());
    r->set_fonts(&fonts);
    const eng::Sprite fig = figure("fig");
    const eng::Sprite box = rtest::solid_sprite("box", 20, 20, 0xC08030FF);

    eng::View view;  // 288 x 160 at the room's corner
    r->begin_frame(view, 864, 480, {40, 48, 72, 255});
    scene.draw(*r, fig, box);
    r->end_frame();

    const std::string dir = rtest::temp_dir("golden");
    const std::string actual = dir + "/" + scene.name + ".png";
    ASSERT_TRUE(r->save_screenshot(actual));
    const std::string golden =
        std::string(CORVEX_SOURCE_DIR) + "/tests/golden/" + scene.name + ".png";
    const char* update = std::getenv("CORVEX_UPDATE_GOLDEN");
    // A new golden fails the run on purpose, so a picture nobody has looked at can't pass
    // unnoticed. The folder is removed first because FAIL returns from the test.
    if (!fs::exists(golden) || (update && std::string(update) == "1")) {
        fs::copy_file(actual, golden, fs::copy_options::overwrite_existing);
        fs::remove_all(dir);
        FAIL() << "wrote new golden, check it in: " << golden;
    }

    const rtest::Image want = rtest::load_png(golden);
    const rtest::Image got = rtest::load_png(actual);
    // The sizes must match before the loop, which uses one index for both images.
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    size_t differ = 0;
    for (size_t i = 0; i < got.rgba.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int a = (got.rgba[i] >> shift) & 0xFF, b = (want.rgba[i] >> shift) & 0xFF;
            if (std::abs(a - b) > 2) {
                ++differ;
                // Leaves the channel loop, so a pixel counts once even if several of its channels
                // differ.
                break;
            }
        }
    }
    // For 288 x 160 that is 46080 / 200 = 230 pixels: 230 still pass and 231 fail.
    EXPECT_LE(differ, got.rgba.size() / 200)
        << differ << " pixels differ from " << golden << "; this run drew " << actual;
    // After a mismatch the folder stays, so the picture named in the message can be opened.
    if (differ <= got.rgba.size() / 200) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Scenes, Golden,
                         ::testing::Values(Scene{"sprites", draw_sprites},
                                           Scene{"shapes_and_gui", draw_shapes_and_gui}),
                         test::CaseName{});

}  // namespace
