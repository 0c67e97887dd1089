/*
 * Checks that fonts load from an index and a sheet, that broken font folders give useful errors,
 * that the built fonts draw something, and how text is split into lines. The loading tests write a
 * small sheet and an index into a temporary folder and load that. The bad cases are made by
 * changing one good index entry, so each differs from a working font in a known place. The layout
 * test needs no files and uses the fixture's tiny font.
 */
#include <gtest/gtest.h>

#include "support/case_name.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/render/font.h"
#include "platform/sdl_renderer.h"
#include "render/render_fixture.h"

namespace {

namespace fs = std::filesystem;

// Three 2x3 cells: '?' red, '@' green, 'A' blue, each with a transparent bottom-right pixel.
void write_sheet(const std::string& path, int cells = 3) {
    rtest::Image img;
    img.width = 2 * cells;
    img.height = 3;
    const uint32_t colors[] = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0xFFFFFFFF};
    // Two columns make a cell, so x / 2 picks the colour: x = 3 lies in cell 1, which is green.
    // Odd columns of the bottom row become the transparent pixels.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < img.width; ++x)
            img.rgba.push_back(x % 2 == 1 && y == 2 ? 0 : colors[(x / 2) % 4]);
    rtest::save_png(img, path);
}

// Code 63 is '?', so the three cells stand for 63 '?', 64 '@' and 65 'A', with advances 2, 3 and
// 4.
const char* kGoodEntry = R"({"name":"small","sheet":"small.png","cell":[2,3],"first":63,"count":3,)"
                         R"("advance":[2,3,4],"line_height":5})";

// Gives each test a folder with a valid sheet but no index; the test writes the index it needs.
class FontDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir = rtest::temp_dir("font");
        write_sheet(dir + "/small.png");
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before a test loads it.
    void index(const std::string& text) { std::ofstream(dir + "/index.json") << text; }
    std::string dir;
};

TEST_F(FontDir, LoadsGlyphCellsAdvancesAndFallback) {
    index(std::string(R"({"fonts":[)") + kGoodEntry + "]}");
    eng::FontBank bank;
    bank.load_dir(dir);
    const eng::Font* f = bank.find("small");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->line_height, 5);
    ASSERT_EQ(f->glyphs.frame_count(), 3);
    EXPECT_EQ(f->glyphs.width, 2);
    EXPECT_EQ(f->glyphs.height, 3);
    const eng::Pixels* a = f->glyph('A');
    EXPECT_EQ(a->rgba[0], 0x0000FFFFu);
    // Index 5 is row 2, column 1 of a cell 2 wide (2 * 2 + 1), the transparent corner.
    EXPECT_EQ(a->rgba[5], 0u);
    EXPECT_EQ(f->glyph('@')->rgba[0], 0x00FF00FFu);
    EXPECT_EQ(f->advance_of('A'), 4);
    // Characters the font lacks draw and measure as '?'.
    EXPECT_EQ(f->glyph('z')->rgba[0], 0xFF0000FFu);
    EXPECT_EQ(f->advance_of('z'), 2);
    EXPECT_EQ(bank.find("other"), nullptr);
}

struct BadCase {
    const char* name;
    std::string index;  // empty: no index file at all
    const char* message;
};

// GoogleTest finds this by argument type and prints the case's name when it reports a parameter.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadFontDir : public FontDir, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadFontDir, ThrowsNamingTheFileAndTheReason) {
    const BadCase& c = GetParam();
    if (!c.index.empty()) index(c.index);
    eng::FontBank bank;
    try {
        bank.load_dir(dir);
        FAIL() << "no error";
    } catch (const eng::AssetError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(c.message), std::string::npos) << what;
        // Errors in the index name index.json and errors in the sheet name the picture, so either
        // will do.
        EXPECT_TRUE(what.find("index.json") != std::string::npos ||
                    what.find(".png") != std::string::npos)
            << what;
    }
}

// Swaps the first match of from in the good entry. The text must occur there, or replace throws
// out_of_range. "[2,3]" matches only the cell, because the advance list goes on with a comma after
// the 3.
std::string with(const std::string& from, const std::string& to) {
    std::string entry = kGoodEntry;
    entry.replace(entry.find(from), from.size(), to);
    return R"({"fonts":[)" + entry + "]}";
}

// Some cases change more than one value to reach the check they are after: too_few_cells also
// lists five advances, so that the length of the list is right and the three-cell sheet is what
// fails. In no_question_mark the range starts at 64, just past '?'.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFontDir,
    ::testing::Values(
        BadCase{"no_index", "", "cannot open"}, BadCase{"not_json", "{fonts", "bad JSON"},
        BadCase{"no_list", R"({"fonts":{}})", "'fonts' array"},
        BadCase{"short_advance", with("[2,3,4]", "[2,3]"), "'advance' must list 3"},
        BadCase{"bad_cell", with("[2,3]", "[2]"), "'cell'"},
        BadCase{"no_question_mark", with("\"first\":63", "\"first\":64"), "'?'"},
        BadCase{"no_name", with("\"name\":\"small\"", "\"name\":5"), "'name'"},
        BadCase{"missing_sheet", with("small.png", "gone.png"), "gone.png"},
        BadCase{"too_few_cells",
                with("\"count\":3,\"advance\":[2,3,4]", "\"count\":5,\"advance\":[1,1,1,1,1]"),
                "fewer than 5 cells"}),
    test::CaseName{});

// The game's own fonts, as the asset build writes them, load and draw.
TEST(BuiltFonts, LoadAndDrawText) {
    eng::FontBank bank;
    bank.load_dir(std::string(CORVEX_ASSET_DIR) + "/fonts");
    ASSERT_NE(bank.find("font0"), nullptr);
    auto r = plat::SdlRenderer::create_headless(32, 16);
    r->set_fonts(&bank);
    for (const auto& [name, font] : bank.all()) {
        r->begin_frame({}, 96, 48, eng::colors::black);
        r->set_layer(eng::Layer::gui);
        eng::TextStyle st;
        st.font = name;
        r->draw_text(2, 2, "A1?", st);
        r->end_frame();
        const std::string dir = rtest::temp_dir("builtfont");
        ASSERT_TRUE(r->save_screenshot(dir + "/f.png"));
        const rtest::Image img = rtest::load_png(dir + "/f.png");
        fs::remove_all(dir);
        // The frame was cleared to opaque black, so a pixel of another value was drawn by the
        // text.
        const size_t lit = std::count_if(img.rgba.begin(), img.rgba.end(),
                                         [](uint32_t p) { return p != 0x000000FFu; });
        EXPECT_GT(lit, 0u) << name << " drew nothing";
    }
}

TEST(FontLayout, WrapsBetweenWordsAndBreaksAtNewlines) {
    const eng::Font f = rtest::tiny_font();  // every glyph advances 6
    struct Case {
        const char* text;
        int wrap;
        std::vector<std::string> lines;
    };
    // With advance 6, "AB CD" is 30 wide: it fits a wrap of 30 and breaks at 29. A word wider than
    // the limit stays whole, -1 turns wrapping off, and a final newline adds an empty line.
    const Case cases[] = {
        {"HI THERE", -1, {"HI THERE"}},        {"A\nB\n", -1, {"A", "B", ""}},
        {"AB CD EF", 30, {"AB CD", "EF"}},     {"AB CD EF", 29, {"AB", "CD", "EF"}},
        {"LONGWORD X", 12, {"LONGWORD", "X"}}, {"AB CD\nEF", 100, {"AB CD", "EF"}},
    };
    for (const Case& c : cases) {
        auto lines = eng::layout_text(f, c.text, c.wrap);
        std::vector<std::string> got;
        for (const auto& l : lines) {
            got.emplace_back(l.text);
            EXPECT_EQ(l.width, 6 * static_cast<int>(l.text.size())) << c.text;
        }
        EXPECT_EQ(got, c.lines) << c.text << " wrapped at " << c.wrap;
    }
}

}  // namespace
