#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include <SDL.h>

#include "platform/sdl_renderer.h"
#include "render/render_fixture.h"

namespace {

namespace fs = std::filesystem;

bool have(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// The real binary with a real (virtual) X display: the windowed renderer end to end.
TEST(Window, GameDrawsARoomThroughARealWindow) {
    if (!have("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string dir = rtest::temp_dir("window");
    const std::string shot = dir + "/shot.png";
    const std::string room = std::string(CORVEX_FIXTURE_DIR) + "/rooms/window_test.tmj";
    const std::string cmd =
        "cd '" + dir +
        // the X11 and D-Bus libraries keep allocations to the end, which a leak check would report
        "' && ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy timeout 120 "
        "xvfb-run -a "
        "-s '-screen 0 1280x800x24' '" +
        std::string(CORVEX_BINARY) + "' --room '" + room +
        "' --display 1728x960 --frames 60 --screenshot '" + shot + "' --data-dir '" + dir +
        "/data' > '" + dir + "/log.txt' 2>&1";
    const int rc = std::system(cmd.c_str());
    ASSERT_EQ(rc, 0) << cmd << "\nsee " << dir << "/log.txt";
    ASSERT_TRUE(fs::exists(shot));

    const rtest::Image img = rtest::load_png(shot);
    EXPECT_EQ(img.width, 864);
    EXPECT_EQ(img.height, 480);
    std::set<uint32_t> colors(img.rgba.begin(), img.rgba.end());
    EXPECT_GT(colors.size(), 1u) << "blank picture";
    // The room's sky fills the upper part; its ground rows are tiles, not sky.
    const uint32_t sky = 0x5080C0FF;
    size_t sky_pixels = 0;
    for (uint32_t p : img.rgba) sky_pixels += p == sky;
    EXPECT_GT(sky_pixels, img.rgba.size() / 4);
    EXPECT_NE(img.at(img.width / 2, img.height - 2), sky);
    fs::remove_all(dir);
}

SDL_Window* only_window() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    return nullptr;
}

/** The window's own pixel, as 0xRRGGBB. */
uint32_t window_px(SDL_Window* window, int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    uint32_t px = 0;
    std::memcpy(&px, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
    uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(px, s->format, &r, &g, &b);
    return uint32_t{r} << 16 | uint32_t{g} << 8 | b;
}

// The picture drawn in memory reaches the window's pixels: the largest whole multiple that
// fits, centred between black bars, or shrunk into a window smaller than it.
TEST(Window, ShowsThePictureAtTheLargestWholeScaleBetweenBlackBars) {
    const auto screen = plat::SdlRenderer::create_window(32, 16, "t");
    SDL_Window* window = only_window();
    ASSERT_NE(window, nullptr);
    struct Probe {
        int x, y;
        uint32_t rgb;
    };
    struct Case {
        const char* name;
        int w, h;
        std::vector<Probe> probes;
    };
    constexpr uint32_t sky = 0x204060, mark = 0xF0C010, bar = 0;
    // the mark covers GUI pixels 6..11 x 3..5 of the 96 x 48 picture
    const Case cases[] = {
        {"its own size", 96, 48, {{6, 3, mark}, {11, 5, mark}, {12, 5, sky}, {95, 47, sky}}},
        {"twice, centred",
         200,
         100,
         {{4 + 12, 2 + 6, mark},
          {4 + 23, 2 + 11, mark},
          {4 + 24, 2 + 11, sky},
          {3, 50, bar},
          {196, 50, bar},
          {100, 1, bar},
          {100, 98, bar},
          {4 + 191, 2 + 95, sky}}},
        {"shrunk", 48, 24, {{4, 2, mark}, {30, 20, sky}}},
        {"its own size again", 96, 48, {{6, 3, mark}, {12, 5, sky}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_SetWindowSize(window, c.w, c.h);
        eng::View view;
        view.width = 32;
        view.height = 16;
        screen->begin_frame(view, 96, 48, eng::Color{0x20, 0x40, 0x60, 255});
        screen->set_layer(eng::Layer::gui);
        screen->draw_rect(6, 3, 11, 5, eng::Color{0xF0, 0xC0, 0x10, 255}, 1, false);
        screen->end_frame();
        SDL_Surface* out = SDL_GetWindowSurface(window);
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(out->w, c.w);
        for (const Probe& p : c.probes)
            EXPECT_EQ(window_px(window, p.x, p.y), p.rgb) << p.x << "," << p.y;
    }
}

}  // namespace
