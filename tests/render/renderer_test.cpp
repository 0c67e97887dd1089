/*
 * Draws small scenes through a renderer that has no window, saves the finished frame as a PNG,
 * reads it back and compares single pixels with expected colours. Most tests take the same path:
 * begin opens a frame, draw calls fill the room or GUI layer, and finish ends the frame and
 * returns the decoded picture. Room positions are read through room_px, GUI and screen positions
 * straight from the picture. Two tests of enlarged GUI art have no fixed colours: they draw the
 * same result by two routes and need the pictures to match exactly.
 */
#include <gtest/gtest.h>

#include "support/case_name.h"

#include <cstdlib>
#include <filesystem>

#include "platform/sdl_renderer.h"
#include "render/render_fixture.h"

namespace {

using eng::Color;
using eng::Layer;
using rtest::Image;

// The grey is above zero, so a translucent draw shows whether the background was mixed in: red at
// half alpha gives 0x90 in red but also 0x10 in green and blue, half of 32.
constexpr Color kBg{32, 32, 32, 255};
constexpr uint32_t kBgPx = rtest::rgba(kBg);
constexpr uint32_t kBlue = 0x0000FFFF, kRed = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// Shifts follow the 0xRRGGBBAA order: 24 is red, 16 green, 8 blue. For 0xFF8000FF, shift 16 gives
// 0x80.
int channel(uint32_t px, int shift) {
    return static_cast<int>((px >> shift) & 0xFF);
}

// A 32 x 16 view: the screen is 96 x 48, three pixels per room pixel.
class HeadlessRender : public ::testing::Test {
protected:
    // Runs anew for each test, so surfaces, fonts and finished frames do not carry over; the check
    // that no screenshot exists before the first frame depends on this.
    void SetUp() override {
        r = plat::SdlRenderer::create_headless(32, 16);
        fonts.add(rtest::tiny_font());
        r->set_fonts(&fonts);
        dir = rtest::temp_dir("unit");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The view offset is the room point shown at the top left of the screen. A new frame also
    // starts on the room layer, even if the last one ended on the GUI; the tests that draw a scene
    // twice rely on that.
    void begin(double vx = 0, double vy = 0) {
        eng::View v;
        v.x = vx;
        v.y = vy;
        v.width = 32;
        v.height = 16;
        r->begin_frame(v, 96, 48, kBg);
    }
    // The frame has to end before the save, because a screenshot shows the last finished frame.
    // Each call overwrites the same file, but the picture is decoded before returning, so a test
    // can hold several at once.
    Image finish() {
        r->end_frame();
        const std::string path = dir + "/shot.png";
        EXPECT_TRUE(r->save_screenshot(path));
        return rtest::load_png(path);
    }
    // The middle screen pixel of a room pixel (no view offset).
    static uint32_t room_px(const Image& img, int x, int y) { return img.at(3 * x + 1, 3 * y + 1); }

    std::unique_ptr<plat::SdlRenderer> r;
    eng::FontBank fonts;
    std::string dir;
};

// Coordinates are room pixels, so they go through room_px and not straight to Image::at.
struct Expect {
    int x, y;
    uint32_t color;
};

// origin_x is the sprite column edge that sits on the draw position and about which it is
// mirrored; the vertical origin is 0 in every case.
struct TransformCase {
    const char* name;
    double origin_x;
    eng::SpriteDraw how;
    std::vector<Expect> expect;
};

// A negative scale mirrors about the origin, so the sprite then extends left of or above the draw
// position: with xs -1 at x 10, the first pixel covers column 9, not 10.
eng::SpriteDraw scaled(double xs, double ys) {
    eng::SpriteDraw d;
    d.xscale = xs;
    d.yscale = ys;
    return d;
}

// Degrees, counter-clockwise as seen on a screen whose y grows downwards. With 90, the sprite's
// rightward direction points up, so a row starting at (10, 10) lands on (10, 9) and then (10, 8).
eng::SpriteDraw turned(double angle) {
    eng::SpriteDraw d;
    d.angle = angle;
    return d;
}

// GoogleTest finds this by the argument's namespace and prints the case name in its messages;
// without it the struct would appear as raw bytes.
void PrintTo(const TransformCase& c, std::ostream* os) {
    *os << c.name;
}

class SpriteTransform : public HeadlessRender,
                        public ::testing::WithParamInterface<TransformCase> {};

// A blue pixel then a red one, drawn at (10, 10): where each lands shows the transform.
TEST_P(SpriteTransform, PlacesPixelsAroundTheOrigin) {
    const TransformCase& c = GetParam();
    eng::Sprite s = rtest::art_sprite("s", {"br"}, {{'b', kBlue}, {'r', kRed}}, c.origin_x, 0);
    begin();
    r->draw_sprite(s, 0, 10, 10, c.how);
    Image img = finish();
    for (const Expect& e : c.expect) {
        EXPECT_EQ(room_px(img, e.x, e.y), e.color) << "room pixel " << e.x << "," << e.y;
    }
}

// Each case includes a pixel that must stay background, which catches a sprite that is too large
// or also drawn unturned. In "double" blue covers columns 10..11 and red 12..13, so 14 is empty.
// In "mirror_x_about_origin" blue spans -1..0 from the origin, which flips to 0..1 and lands on
// column 10, while red flips to column 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteTransform,
    ::testing::Values(
        TransformCase{"plain", 0, {}, {{10, 10, kBlue}, {11, 10, kRed}, {9, 10, kBgPx}}},
        TransformCase{"origin", 1, {}, {{9, 10, kBlue}, {10, 10, kRed}, {11, 10, kBgPx}}},
        TransformCase{
            "mirror_x", 0, scaled(-1, 1), {{9, 10, kBlue}, {8, 10, kRed}, {10, 10, kBgPx}}},
        TransformCase{"mirror_x_about_origin",
                      1,
                      scaled(-1, 1),
                      {{10, 10, kBlue}, {9, 10, kRed}, {11, 10, kBgPx}}},
        TransformCase{
            "mirror_y", 0, scaled(1, -1), {{10, 9, kBlue}, {11, 9, kRed}, {10, 10, kBgPx}}},
        TransformCase{"double",
                      0,
                      scaled(2, 2),
                      {{11, 11, kBlue}, {12, 10, kRed}, {13, 11, kRed}, {14, 10, kBgPx}}},
        TransformCase{"turn_ccw", 0, turned(90), {{10, 9, kBlue}, {10, 8, kRed}, {11, 10, kBgPx}}},
        TransformCase{"turn_cw", 0, turned(-90), {{9, 10, kBlue}, {9, 11, kRed}, {11, 10, kBgPx}}},
        TransformCase{"half_turn", 0, turned(180), {{9, 9, kBlue}, {8, 9, kRed}, {10, 10, kBgPx}}}),
    test::CaseName{});

// The expected colour is the result after mixing over the background. Its alpha byte is not
// compared, as the loops visit only the red, green and blue shifts.
struct ColorCase {
    const char* name;
    uint32_t sprite_color;
    eng::SpriteDraw how;
    uint32_t expect;
};

// With white set, the sprite's own colour and the tint both give way to white, while alpha still
// applies: the "flash" case tints a blue sprite red and still expects white.
eng::SpriteDraw with(Color tint, double alpha, bool white) {
    eng::SpriteDraw d;
    d.tint = tint;
    d.alpha = alpha;
    d.white = white;
    return d;
}

void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << c.name;
}

class SpriteColor : public HeadlessRender, public ::testing::WithParamInterface<ColorCase> {};

// The sprite covers room pixels 4..5 both ways, so (5, 5) is its last one. The tolerance of 2
// leaves room for rounding: white at half alpha over 32 is 143.5, and the table says 0x90, which
// is 144.
TEST_P(SpriteColor, MixesTintAlphaAndFlash) {
    const ColorCase& c = GetParam();
    eng::Sprite s = rtest::solid_sprite("s", 2, 2, c.sprite_color);
    begin();
    r->draw_sprite(s, 0, 4, 4, c.how);
    Image img = finish();
    const uint32_t got = room_px(img, 5, 5);
    for (int shift : {24, 16, 8}) {
        EXPECT_NEAR(channel(got, shift), channel(c.expect, shift), 2)
            << std::hex << "got " << got << " want " << c.expect;
    }
}

// The GUI's art is drawn three times its size, mirrored, from copies made at that size.
TEST_P(SpriteColor, MixesTheSameOnTheGuiEnlargedAndMirrored) {
    const ColorCase& c = GetParam();
    eng::Sprite s = rtest::solid_sprite("s", 2, 2, c.sprite_color);
    eng::SpriteDraw how = c.how;
    // The cases set only tint, alpha and white, so overwriting both scales loses nothing from the
    // table. Two columns at -3 reach six pixels left from x 20.
    how.xscale = -3;
    how.yscale = 3;
    begin();
    r->set_layer(Layer::gui);
    r->draw_sprite(s, 0, 20, 12, how);  // covers GUI pixels 14..19 across, 12..17 down
    Image img = finish();
    // Opposite corners of the enlarged sprite, so a copy that is one pixel short or shifted fails
    // at one of them.
    for (auto [x, y] : {std::pair{14, 12}, std::pair{19, 17}}) {
        const uint32_t got = img.at(x, y);
        for (int shift : {24, 16, 8}) {
            EXPECT_NEAR(channel(got, shift), channel(c.expect, shift), 2)
                << std::hex << "got " << got << " want " << c.expect << " at " << std::dec << x
                << "," << y;
        }
    }
    // The pixels just beyond the left and right edges; x 20 would be covered if the mirroring were
    // ignored.
    EXPECT_EQ(img.at(13, 12), kBgPx);
    EXPECT_EQ(img.at(20, 12), kBgPx);
}

// Over the 32-grey background.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteColor,
    ::testing::Values(
        ColorCase{"tint", kWhite, with({255, 128, 0, 255}, 1, false), 0xFF8000FF},
        ColorCase{"tint_multiplies", 0x80FF80FF, with({255, 0, 255, 255}, 1, false), 0x800080FF},
        ColorCase{"half_alpha", kRed, with(eng::colors::white, 0.5, false), 0x901010FF},
        ColorCase{"flash", kBlue, with(eng::colors::red, 1, true), kWhite},
        ColorCase{"flash_half_alpha", kBlue, with(eng::colors::white, 0.5, true), 0x909090FF}),
    test::CaseName{});

// Enlarged art repeats its rows and columns, and so does the enlarged room under it; each
// pixel still comes out as that art pixel alone drawn over what lay under it.
TEST_F(HeadlessRender, TranslucentGuiArtMixesEachPixelAsAloneOverRepeatedAndBrokenRows) {
    // The palette's 'w' has its own alpha of 0x80, which combines with the draw's 0.5 to about a
    // quarter. The '.' in the last row is in no palette entry and must leave the background as it
    // was.
    const std::vector<std::pair<char, uint32_t>> palette{
        {'r', 0xE03030FF}, {'g', 0x30E030FF}, {'b', 0x3030E0FF}, {'w', 0xF0F0F080}};
    const std::vector<std::string> rows{"rgbw", "wbgr", "r.gb"};
    const eng::Sprite art = rtest::art_sprite("art", rows, palette);
    // Neither 13 nor 10 is a multiple of three, so the art's 3 x 3 blocks straddle the room's: the
    // first art column covers GUI 13..15, while a new room pixel starts at 15.
    constexpr int left = 13, top = 10;  // the art covers GUI 13..24 x 10..18, the stripe 15..17
    eng::SpriteDraw how;
    how.alpha = 0.5;
    auto scene = [&](bool with_art) {
        begin();
        r->draw_rect(5, 0, 5, 15, Color{200, 100, 50, 255}, 1, false);  // room x 5: GUI 15..17
        r->set_layer(Layer::gui);
        // a GUI line that breaks the room's repeated rows under the art
        r->draw_rect(0, 13, 95, 13, Color{90, 180, 250, 255}, 1, false);
        eng::SpriteDraw big = how;
        big.xscale = big.yscale = 3;
        if (with_art) r->draw_sprite(art, 0, left, top, big);
    };
    // The scene without the art comes first, because its picture supplies the background colour
    // for each pixel of the reference below.
    scene(false);
    const Image under = finish();
    scene(true);
    const Image got = finish();

    // Each art pixel alone, at scale 1, over its own pixel of what lay under it.
    std::vector<eng::Sprite> alone;
    // Room for all 108 sprites is set aside at once, so push_back never moves a sprite that has
    // already been passed to draw_sprite, and they all live until the frame is finished.
    alone.reserve(12 * 9);
    begin();
    r->set_layer(Layer::gui);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Dividing by three undoes the enlargement: x 7, y 4 is row 1, column 2, the 'g' of
            // "wbgr".
            const char c = rows[static_cast<size_t>(y / 3)][static_cast<size_t>(x / 3)];
            // A character that is not in the palette keeps 0, fully transparent, so the expected
            // pixel is then just its background.
            uint32_t color = 0;
            for (const auto& [k, v] : palette)
                if (k == c) color = v;
            alone.push_back(rtest::solid_sprite("p", 1, 1, color));
            const uint32_t u = under.at(left + x, top + y);
            // Reference pixels stand two apart, in columns 0..22 and rows 30..46, so none touches
            // another and each is mixed on its own.
            const int px = x * 2, py = 30 + y * 2;
            // An opaque one-pixel rectangle first restores the recorded background, as both
            // corners are included; the art pixel then mixes with exactly that colour.
            r->draw_rect(px, py, px, py,
                         Color{static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16),
                               static_cast<uint8_t>(u >> 8), 255},
                         1, false);
            r->draw_sprite(alone.back(), 0, px, py, how);
        }
    }
    const Image want = finish();
    // The comparison is exact, without the tolerance of the colour tests, since both routes have
    // to round alike. It stops at the first difference.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(got.at(left + x, top + y), want.at(x * 2, 30 + y * 2))
                << std::hex << "art pixel " << std::dec << x << "," << y;
}

// GUI art at three times its size on the room's pixel grid is mixed before the room is
// enlarged; art off the grid, fills and text between them must still land in order. The same
// scene drawn with the art enlarged beforehand (never on that path) is the reference.
TEST_F(HeadlessRender, GuiArtOnTheRoomGridMixesInOrderWithArtOffIt) {
    // Opaque, partly transparent and empty pixels share one sprite, so within a row the mixing
    // changes from pixel to pixel.
    const std::vector<std::pair<char, uint32_t>> palette{
        {'r', 0xE03030FF}, {'g', 0x30E030C0}, {'b', 0x3030E060}, {'w', 0xF0F0F0FF}};
    const std::vector<std::string> rows{"rgbw", "wbgr", "r.gb"};
    // Repeats each character three times across and each row three times down: "rgbw" becomes
    // three rows of "rrrgggbbbwww". The 4 x 3 art becomes 12 x 9 and, drawn at scale 1, covers the
    // same GUI pixels as the small art at scale 3.
    auto enlarged = [&] {
        std::vector<std::string> big;
        for (const std::string& row : rows) {
            std::string wide;
            for (char c : row) wide += std::string(3, c);
            for (int k = 0; k < 3; ++k) big.push_back(wide);
        }
        return big;
    };
    const eng::Sprite small = rtest::art_sprite("small", rows, palette);
    const eng::Sprite big = rtest::art_sprite("big", enlarged(), palette);
    eng::Sprite floor_art = rtest::solid_sprite("floor", 6, 2, 0x20A0A0FF);
    auto scene = [&](bool pre_enlarged) {
        begin();
        r->draw_sprite(floor_art, 0, 2, 3, {});
        r->draw_rect(5, 0, 5, 15, Color{200, 100, 50, 255}, 1, false);
        r->set_layer(Layer::gui);
        // a fade over the whole screen; the reference's two bands are off the grid
        if (pre_enlarged) {
            // The bands cover rows 0..46 and 47, which together are the whole screen. They must
            // not share a row, or it would be darkened twice. The split falls inside the last room
            // row, screen rows 45..47.
            r->draw_rect(0, 0, 95, 46, eng::colors::black, 0.3, false);
            r->draw_rect(0, 47, 95, 47, eng::colors::black, 0.3, false);
        } else {
            r->draw_rect(0, 0, 95, 47, eng::colors::black, 0.3, false);
        }
        eng::SpriteDraw how;
        how.alpha = 0.5;
        // Both branches cover the same 12 x 9 GUI pixels from (x, y); only the place where the
        // enlargement happens differs.
        auto art = [&](double x, double y, double alpha) {
            eng::SpriteDraw d = how;
            d.alpha = alpha;
            if (pre_enlarged) {
                r->draw_sprite(big, 0, x, y, d);
            } else {
                d.xscale = d.yscale = 3;
                r->draw_sprite(small, 0, x, y, d);
            }
        };
        // This and the next two positions are multiples of three both ways, so they sit on the
        // room grid. At -3 the first art row and column fall off the screen; at x 87 the last
        // column, 96..98, does.
        art(12, 6, 0.9);   // translucent, so the reference is mixed as the GUI's art is
        art(-3, -3, 0.5);  // partly off the top left
        art(87, 39, 0.5);  // partly off the bottom right
        // Both scenes draw this one from the small art. It covers 16..27 x 8..16 and so overlaps
        // the first art at 12..23 x 6..14; drawing the two in the wrong order would change the
        // shared pixels.
        eng::SpriteDraw off;
        off.xscale = off.yscale = 3;
        r->draw_sprite(small, 0, 16, 8, off);  // off the grid, over the first
        eng::TextStyle text;
        text.font = "tiny";
        r->draw_text(40, 2, "AB", text);
        art(15, 9, 0.5);  // on the grid again, over rows already enlarged
        art(30, 30, 0.5);
    };
    scene(true);
    const Image want = finish();
    scene(false);
    const Image got = finish();
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 96; ++x)
            ASSERT_EQ(got.at(x, y), want.at(x, y)) << "screen pixel " << x << "," << y;
}

// A water strip copies the room at any offset and draws it back, mirrored, at the room's
// size; read back at its own size it shows the room's pixels as whole blocks.
TEST_F(HeadlessRender, ARoomCopyAtAnOffsetDrawsBackMirroredAndReadsBackAsBlocks) {
    // Four different colours, one in each corner, so that a copy mirrored in either direction or
    // shifted cannot pass for the right one.
    const eng::Sprite art = rtest::art_sprite(
        "art", {"rg", "bw"}, {{'r', kRed}, {'g', 0x00FF00FF}, {'b', kBlue}, {'w', kWhite}});
    // The size is 4 x 3 room pixels at three screen pixels each, which is why a third of the size
    // brings it back to room scale.
    const eng::SurfaceId id = r->create_surface(12, 9);
    eng::Sprite out;
    out.name = "copy";
    begin();
    // Covers room pixels 2..3 x 1..2, which are screen pixels 6..11 x 3..8. The copy leaves out 4
    // columns and 2 rows, so in the surface the art starts at (2, 1), not on a multiple of three.
    r->draw_sprite(art, 0, 2, 1, {});
    // the surface's pixel (c, r) shows the room's screen pixel (c + 4, r + 2)
    r->copy_app_surface(id, -4, -2);
    // The negative vertical scale extends the strip upwards from y 10, so it fills room rows 7..9
    // and columns 20..23.
    r->draw_surface(id, 20, 10, 1.0 / 3, -1.0 / 3, 1);
    // A failure here ends the test, because frames[0] is read further down.
    ASSERT_TRUE(r->sprite_from_surface(id, 0, 0, 12, 9, out));
    const Image img = finish();
    // drawn back, the 4 x 3 strip ends above y 10, mirrored top to bottom; its pixel (i, j)
    // shows the middle pixel of its block of the surface
    auto room_at_screen = [&](int sx, int sy) {
        // Integer division finds the room pixel behind a screen pixel: screen (8, 6) is room (2,
        // 2), which is blue.
        const int x = sx / 3, y = sy / 3;
        if (x == 2 && y == 1) return kRed;
        // The u suffix is needed: the lambda's return type is deduced, and without it this literal
        // would be an int and clash with the uint32_t of the other returns.
        if (x == 3 && y == 1) return 0x00FF00FFu;
        if (x == 2 && y == 2) return kBlue;
        if (x == 3 && y == 2) return kWhite;
        return kBgPx;
    };
    // For i 1, j 1 the middle of the surface block is (4, 4), which shows screen (8, 6), blue; it
    // is looked for at room (21, 8). Row j 0 lands lowest, at 9.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(room_px(img, 20 + i, 10 - 3 + (2 - j)),
                      room_at_screen(3 * i + 1 + 4, 3 * j + 1 + 2))
                << "strip pixel " << i << "," << j;
    // Mirroring belongs to the draw and not to the surface, so the pixels read back are upright.
    const eng::Pixels& px = out.frames[0];
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(px.rgba[static_cast<size_t>(y) * 12 + x], room_at_screen(x + 4, y + 2))
                << "surface pixel " << x << "," << y;
}

// Opaque art is copied rather than mixed; art with a see-through pixel still shows what
// lies under that pixel, and the same art flashed white keeps its shape.
TEST_F(HeadlessRender, OpaqueArtCoversAndSeeThroughPixelsShowWhatLiesUnder) {
    const eng::Sprite solid = rtest::solid_sprite("solid", 2, 1, kBlue);
    const eng::Sprite holed = rtest::art_sprite("holed", {"b.", ".b"}, {{'b', kBlue}});
    begin();
    // Fills the whole view with a colour other than the clear colour, so a see-through pixel has
    // to show what was drawn before it, not merely the cleared background.
    r->draw_rect(0, 0, 31, 15, Color{200, 100, 50, 255}, 1, false);
    r->draw_sprite(solid, 0, 2, 2, {});
    r->draw_sprite(holed, 0, 6, 2, {});
    // A flash that ignored the art's alpha would also whiten (11, 2), the see-through pixel of the
    // first row.
    eng::SpriteDraw flash;
    flash.white = true;
    r->draw_sprite(holed, 0, 10, 2, flash);
    const Image img = finish();
    const uint32_t under = rtest::rgba(Color{200, 100, 50, 255});
    for (const Expect& e : std::vector<Expect>{{2, 2, kBlue},
                                               {3, 2, kBlue},
                                               {6, 2, kBlue},
                                               {7, 2, under},
                                               {6, 3, under},
                                               {10, 2, kWhite},
                                               {11, 2, under}})
        EXPECT_EQ(room_px(img, e.x, e.y), e.color) << "room pixel " << e.x << "," << e.y;
}

// A flash replaces the colour of the drawn pixels but keeps the transparency of the others, so the
// gap at (5, 4) stays background.
TEST_F(HeadlessRender, FlashKeepsTheSpriteShape) {
    eng::Sprite s = rtest::art_sprite("s", {"#.", ".#"}, {{'#', kBlue}});
    begin();
    eng::SpriteDraw flash;
    flash.white = true;
    r->draw_sprite(s, 0, 4, 4, flash);
    Image img = finish();
    EXPECT_EQ(room_px(img, 4, 4), kWhite);
    EXPECT_EQ(room_px(img, 5, 4), kBgPx);
    EXPECT_EQ(room_px(img, 5, 5), kWhite);
}

// The squares cover 2..5 and 4..7, so (5, 5) belongs to both and must show the later one; (3, 3)
// and (7, 7) each belong to one alone.
TEST_F(HeadlessRender, LaterDrawsCoverEarlierOnes) {
    eng::Sprite back = rtest::solid_sprite("back", 4, 4, kBlue);
    eng::Sprite front = rtest::solid_sprite("front", 4, 4, kRed);
    begin();
    r->draw_sprite(back, 0, 2, 2, {});
    r->draw_sprite(front, 0, 4, 4, {});
    Image img = finish();
    EXPECT_EQ(room_px(img, 3, 3), kBlue);
    EXPECT_EQ(room_px(img, 5, 5), kRed);
    EXPECT_EQ(room_px(img, 7, 7), kRed);
}

// With the view at (100, 50), room point (110, 52) is 10 across and 2 down, which is screen
// columns 30..32 and rows 6..8. The GUI sprite stays at (40, 40) whatever the view is.
TEST_F(HeadlessRender, RoomFollowsTheViewAndGuiDoesNot) {
    eng::Sprite s = rtest::solid_sprite("s", 1, 1, kRed);
    eng::Sprite g = rtest::solid_sprite("g", 1, 1, kBlue);
    begin(100, 50);
    r->draw_sprite(s, 0, 110, 52, {});
    r->set_layer(Layer::gui);
    r->draw_sprite(g, 0, 40, 40, {});
    Image img = finish();
    ASSERT_EQ(img.width, 96);
    ASSERT_EQ(img.height, 48);
    // One room pixel is three screen pixels; one GUI pixel is one.
    for (int dx = 0; dx < 3; ++dx) EXPECT_EQ(img.at(30 + dx, 7), kRed);
    EXPECT_EQ(img.at(33, 7), kBgPx);
    EXPECT_EQ(img.at(40, 40), kBlue);
    EXPECT_EQ(img.at(41, 40), kBgPx);
}

// The room layer is drawn at its own resolution and scaled once: a fractional position
// lands on one whole room pixel, three screen pixels square.
TEST_F(HeadlessRender, RoomLayerDrawsWholeRoomPixels) {
    eng::Sprite s = rtest::solid_sprite("s", 1, 1, kRed);
    begin();
    // The fraction is dropped, not rounded: 5.67 becomes room row 5, screen rows 15..17, where
    // rounding would give 18..20. The checks bracket that square on all four sides.
    r->draw_sprite(s, 0, 10.34, 5.67, {});
    Image img = finish();
    EXPECT_EQ(img.at(29, 15), kBgPx);
    EXPECT_EQ(img.at(30, 15), kRed);
    EXPECT_EQ(img.at(32, 17), kRed);
    EXPECT_EQ(img.at(33, 17), kBgPx);
    EXPECT_EQ(img.at(30, 14), kBgPx);
    EXPECT_EQ(img.at(30, 18), kBgPx);
}

// The part is two columns from column 2 of the top row, and it lands at (6, 6) itself. The
// sprite's origin of (3, 1) is left out; applying it would start the part at (3, 5).
TEST_F(HeadlessRender, DrawsPartOfAFrameFromItsTopLeft) {
    eng::Sprite s = rtest::art_sprite("s", {"bbrr", "bbrr"}, {{'b', kBlue}, {'r', kRed}}, 3, 1);
    begin();
    r->draw_sprite_part(s, 0, 2, 0, 2, 1, 6, 6, {});
    Image img = finish();
    EXPECT_EQ(room_px(img, 6, 6), kRed);
    EXPECT_EQ(room_px(img, 7, 6), kRed);
    EXPECT_EQ(room_px(img, 8, 6), kBgPx);
    EXPECT_EQ(room_px(img, 6, 7), kBgPx);
}

// Corners are pixels, not edges: 2 to 4 fills three columns, so 4 is covered and 5 is not.
TEST_F(HeadlessRender, RectanglesIncludeBothCorners) {
    begin();
    r->draw_rect(2, 2, 4, 4, eng::colors::red, 1, false);
    r->draw_rect(10, 2, 14, 6, eng::colors::yellow, 1, true);
    Image img = finish();
    EXPECT_EQ(room_px(img, 2, 2), kRed);
    EXPECT_EQ(room_px(img, 4, 4), kRed);
    EXPECT_EQ(room_px(img, 5, 4), kBgPx);
    EXPECT_EQ(room_px(img, 4, 5), kBgPx);
    const uint32_t yellow = rtest::rgba(eng::colors::yellow);
    EXPECT_EQ(room_px(img, 10, 2), yellow);
    EXPECT_EQ(room_px(img, 14, 6), yellow);
    EXPECT_EQ(room_px(img, 12, 4), kBgPx) << "outline is hollow";
    EXPECT_EQ(room_px(img, 15, 4), kBgPx);
}

// A corner drawn by both a horizontal and a vertical edge would be mixed twice, going from about
// 144 to about 199, so comparing it with the middle of an edge reveals the overlap.
TEST_F(HeadlessRender, TranslucentOutlineCornersAreNotDoubled) {
    begin();
    r->draw_rect(2, 2, 8, 8, eng::colors::white, 0.5, true);
    Image img = finish();
    EXPECT_EQ(room_px(img, 2, 2), room_px(img, 5, 2));
    EXPECT_EQ(room_px(img, 8, 8), room_px(img, 8, 5));
}

// A width of 3 along y 5 covers rows 4..6, and both end columns, 2 and 12, are included. A width
// of 1 stays on its own column.
TEST_F(HeadlessRender, WideLinesAreCentredOnTheirPixels) {
    begin();
    r->draw_line(2, 5, 12, 5, 3, eng::colors::red, 1);
    r->draw_line(20, 1, 20, 12, 1, eng::colors::yellow, 1);
    Image img = finish();
    for (int y : {4, 5, 6}) EXPECT_EQ(room_px(img, 7, y), kRed) << y;
    EXPECT_EQ(room_px(img, 7, 3), kBgPx);
    EXPECT_EQ(room_px(img, 7, 7), kBgPx);
    EXPECT_EQ(room_px(img, 2, 5), kRed);
    EXPECT_EQ(room_px(img, 12, 5), kRed);
    EXPECT_EQ(room_px(img, 20, 6), rtest::rgba(eng::colors::yellow));
    EXPECT_EQ(room_px(img, 21, 6), kBgPx);
    EXPECT_EQ(room_px(img, 19, 6), kBgPx);
}

// Only the corner pixels are cut away; the middles of the straight edges stay on the outer rows
// and columns, both filled and outlined.
TEST_F(HeadlessRender, RoundRectanglesCutTheirCorners) {
    begin();
    r->draw_round_rect(2, 2, 13, 13, 4, eng::colors::red, 1, false);
    r->draw_round_rect(16, 2, 29, 13, 4, eng::colors::red, 1, true);
    Image img = finish();
    EXPECT_EQ(room_px(img, 2, 2), kBgPx);
    EXPECT_EQ(room_px(img, 2, 7), kRed);
    EXPECT_EQ(room_px(img, 7, 2), kRed);
    EXPECT_EQ(room_px(img, 7, 7), kRed);
    EXPECT_EQ(room_px(img, 16, 2), kBgPx);
    EXPECT_EQ(room_px(img, 16, 7), kRed);
    EXPECT_EQ(room_px(img, 22, 7), kBgPx) << "outline is hollow";
}

TEST_F(HeadlessRender, TextIsAlignedColouredAndScaledOnTheGui) {
    begin();
    r->set_layer(Layer::gui);
    eng::TextStyle st;
    st.font = "tiny";
    st.color = eng::colors::yellow;
    st.halign = eng::HAlign::center;
    r->draw_text(48, 10, "II", st);  // 12 wide: the first I starts at 42
    // Right and bottom make (96, 48) the end of the text instead of its start. The glyph is 10 x
    // 14 at double size, so it covers columns 84..93 and rows 32..45; the rest of the 12 x 16 is
    // spacing.
    st.halign = eng::HAlign::right;
    st.valign = eng::VAlign::bottom;
    st.xscale = st.yscale = 2;
    st.color = eng::colors::red;
    r->draw_text(96, 48, "I", st);  // 12 x 16: starts at 84, 32
    Image img = finish();
    const uint32_t yellow = rtest::rgba(eng::colors::yellow);
    EXPECT_EQ(img.at(41, 10), kBgPx);
    EXPECT_EQ(img.at(42, 10), yellow);
    EXPECT_EQ(img.at(44, 13), yellow) << "the I's stem";
    EXPECT_EQ(img.at(43, 13), kBgPx);
    EXPECT_EQ(img.at(48, 10), yellow) << "second I";
    EXPECT_EQ(img.at(83, 32), kBgPx);
    EXPECT_EQ(img.at(84, 32), kRed);
    EXPECT_EQ(img.at(93, 32), kRed);
    EXPECT_EQ(img.at(84, 45), kRed);
    EXPECT_EQ(img.at(84, 46), kBgPx);
}

// Measuring needs no open frame. Width is that of the widest line at 6 a letter, so "HELLO" gives
// 30, and each line adds 8 to the height.
TEST_F(HeadlessRender, MeasuresTextAsItIsLaidOut) {
    eng::TextStyle st;
    st.font = "tiny";
    int w = 0, h = 0;
    r->text_size("HELLO", st, w, h);
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 8);
    r->text_size("HI\nHELLO", st, w, h);
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 16);
    // Wrapping leaves "HI" on each line, 12 wide and doubled by xscale to 24. The line separation
    // of 10 replaces the font's 8, so three lines are 30 high.
    st.wrap_width = 20;
    st.line_sep = 10;
    st.xscale = 2;
    r->text_size("HI HI HI", st, w, h);  // "HI HI" is 30 > 20, so three lines
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 30);
    // An unknown font measures as zero width instead of failing.
    st.font = "missing";
    r->text_size("HI", st, w, h);
    EXPECT_EQ(w, 0);
}

// Surface pixel (1, 1) drawn at double size from (20, 20) covers GUI 22..23, and the whole surface
// covers 20..35, so 36 is outside.
TEST_F(HeadlessRender, SurfacesDrawInTheirOwnPixels) {
    const eng::SurfaceId id = r->create_surface(8, 8);
    ASSERT_NE(id, 0);
    EXPECT_EQ(r->surface_width(id), 8);
    begin(100, 100);  // the view offset must not apply inside a surface
    r->set_target(id);
    r->clear_target(eng::colors::black, 1);
    r->draw_rect(1, 1, 1, 1, eng::colors::red, 1, false);
    // Has to come before draw_surface, which would otherwise draw into the surface itself instead
    // of the screen.
    r->reset_target();
    r->set_layer(Layer::gui);
    r->draw_surface(id, 20, 20, 2, 2, 1);
    Image img = finish();
    EXPECT_EQ(img.at(20, 20), 0x000000FFu);
    EXPECT_EQ(img.at(22, 22), kRed);
    EXPECT_EQ(img.at(23, 23), kRed);
    EXPECT_EQ(img.at(24, 24), 0x000000FFu);
    EXPECT_EQ(img.at(36, 36), kBgPx);
}

// Covers both ways for a surface to go: one freed by its id, and all lost at once while one of
// them is the current target.
TEST_F(HeadlessRender, LostSurfacesAreGoneAndIdsAreNotReused) {
    const eng::SurfaceId a = r->create_surface(4, 4);
    const eng::SurfaceId b = r->create_surface(4, 4);
    ASSERT_TRUE(r->surface_exists(a));
    r->free_surface(a);
    EXPECT_FALSE(r->surface_exists(a));
    EXPECT_TRUE(r->surface_exists(b));
    begin();
    r->set_target(b);
    r->lose_surfaces();
    EXPECT_FALSE(r->surface_exists(b));
    // Drawing after the loss goes to the room again, not to a dead texture.
    eng::Sprite s = rtest::solid_sprite("s", 1, 1, kRed);
    r->draw_sprite(s, 0, 3, 3, {});
    // New ids must differ from the freed one and the lost one, so an id still held from before
    // cannot come to name another surface.
    const eng::SurfaceId c = r->create_surface(4, 4);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    Image img = finish();
    EXPECT_EQ(room_px(img, 3, 3), kRed);
}

// The first frame makes the renderer draw the sprite once before the reset, so the second has to
// show it again from the same Sprite. Its new position proves that the picture is not the earlier
// frame.
TEST_F(HeadlessRender, DeviceResetDropsSurfacesAndRedrawsSprites) {
    eng::Sprite s = rtest::solid_sprite("s", 1, 1, kRed);
    const eng::SurfaceId id = r->create_surface(4, 4);
    begin();
    r->draw_sprite(s, 0, 3, 3, {});
    finish();
    r->on_device_reset();
    EXPECT_FALSE(r->surface_exists(id));
    begin();
    r->draw_sprite(s, 0, 4, 4, {});
    Image img = finish();
    EXPECT_EQ(room_px(img, 4, 4), kRed);
    EXPECT_EQ(room_px(img, 3, 3), kBgPx);
}

TEST_F(HeadlessRender, CopiesTheAppSurfaceBackIntoASprite) {
    eng::Sprite s = rtest::solid_sprite("s", 2, 1, kBlue);
    begin();
    r->draw_sprite(s, 0, 1, 1, {});
    // The app surface is measured in screen pixels, not in the 32 x 16 of the room view.
    ASSERT_EQ(r->app_surface_width(), 96);
    ASSERT_EQ(r->app_surface_height(), 48);
    const eng::SurfaceId id = r->create_surface(96, 48);
    // Taken while the frame is still open, so the copy holds whatever has been drawn up to this
    // point.
    r->copy_app_surface(id, 0, 0);
    eng::Sprite out;
    out.name = "copy";
    ASSERT_TRUE(r->sprite_from_surface(id, 2, 2, 8, 4, out));
    r->end_frame();
    ASSERT_EQ(out.frame_count(), 1);
    EXPECT_EQ(out.width, 8);
    EXPECT_EQ(out.origin_x, 0);
    const eng::Pixels& px = out.frames[0];
    EXPECT_EQ(px.rgba[0], kBgPx);          // screen (2, 2)
    EXPECT_EQ(px.rgba[1 * 8 + 1], kBlue);  // screen (3, 3): room (1, 1)
    EXPECT_EQ(px.rgba[3 * 8 + 6], kBlue);  // screen (8, 5): room (2, 1)
    EXPECT_EQ(px.rgba[3 * 8 + 7], kBgPx);  // screen (9, 5): past the sprite

    // A region past the edge keeps its size; the outside is transparent.
    ASSERT_TRUE(r->sprite_from_surface(id, 94, 0, 4, 1, out));
    EXPECT_EQ(out.frames[0].rgba[1], kBgPx);
    EXPECT_EQ(out.frames[0].rgba[2], 0u);
    // A region entirely outside the surface is refused, unlike one that still touches it.
    EXPECT_FALSE(r->sprite_from_surface(id, 200, 200, 4, 4, out));
}

// The same Sprite is refilled between two draws of one frame. The first must stay red although its
// pixels have since changed, and the second must not reuse the picture uploaded for the first.
TEST_F(HeadlessRender, ASpriteMadeAgainFromASurfaceShowsItsNewPixels) {
    const eng::SurfaceId id = r->create_surface(2, 2);
    eng::Sprite out;
    begin();
    r->set_target(id);
    r->clear_target(eng::colors::red, 1);
    r->reset_target();
    ASSERT_TRUE(r->sprite_from_surface(id, 0, 0, 2, 2, out));
    r->draw_sprite(out, 0, 1, 1, {});  // uploads the red frame
    r->set_target(id);
    r->clear_target(eng::colors::white, 1);
    r->reset_target();
    ASSERT_TRUE(r->sprite_from_surface(id, 0, 0, 2, 2, out));
    r->draw_sprite(out, 0, 5, 1, {});
    Image img = finish();
    EXPECT_EQ(room_px(img, 1, 1), kRed);
    EXPECT_EQ(room_px(img, 5, 1), kWhite);
}

TEST_F(HeadlessRender, ScreenshotIsTheLastFinishedFrame) {
    EXPECT_FALSE(r->save_screenshot(dir + "/none.png")) << "no frame yet";
    eng::Sprite s = rtest::solid_sprite("s", 1, 1, kRed);
    begin();
    r->draw_sprite(s, 0, 1, 1, {});
    r->end_frame();
    // Opening a new frame must leave the finished one available, so the sprite at (5, 5) is
    // missing from the screenshot while the one at (1, 1) is there.
    begin();  // a frame half drawn does not show
    r->draw_sprite(s, 0, 5, 5, {});
    ASSERT_TRUE(r->save_screenshot(dir + "/mid.png"));
    Image img = rtest::load_png(dir + "/mid.png");
    EXPECT_EQ(room_px(img, 1, 1), kRed);
    EXPECT_EQ(room_px(img, 5, 5), kBgPx);
    r->end_frame();
}

// No frame is begun, so the limit comes from the size given at creation: 32 * 3 = 96 columns, of
// which 95 is the last, and x 96 is refused.
TEST_F(HeadlessRender, MapsWindowPixelsOneToOneWithoutAWindow) {
    EXPECT_FALSE(r->has_window());
    double gx = 0, gy = 0;
    EXPECT_TRUE(r->window_to_gui(10, 20, gx, gy));
    EXPECT_EQ(gx, 10);
    EXPECT_EQ(gy, 20);
    EXPECT_FALSE(r->window_to_gui(96, 0, gx, gy));
}

}  // namespace
