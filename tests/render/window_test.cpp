#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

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

}  // namespace
