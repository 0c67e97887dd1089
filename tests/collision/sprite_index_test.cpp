// The sprite index: sheets cut into frames, boxes and masks from alpha, and
// every malformed entry reported with its file and reason.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sprite/sprite.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

/** Writes 0xRRGGBBAA pixels as a PNG. */
void write_png(const fs::path& path, int w, int h, const std::vector<uint32_t>& rgba) {
    // RGBA32 names a byte order, red first in memory on any machine, so the loop below writes
    // single bytes rather than whole words.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    for (int y = 0; y < h; ++y) {
        // SDL may pad a row, so each one starts at y times the pitch in bytes, not at y * w * 4.
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < w; ++x) {
            uint32_t p = rgba[static_cast<size_t>(y) * w + x];
            row[x * 4 + 0] = static_cast<uint8_t>(p >> 24);
            row[x * 4 + 1] = static_cast<uint8_t>(p >> 16);
            row[x * 4 + 2] = static_cast<uint8_t>(p >> 8);
            row[x * 4 + 3] = static_cast<uint8_t>(p);
        }
    }
    ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

class SpriteIndexTest : public ::testing::Test {
protected:
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // following load_dir reads it.
    void write_index(const std::string& text) { std::ofstream(dir / "index.json") << text; }

    // Must stay above dir: members are initialised in declaration order, and dir is read from this
    // folder.
    test::TempFolder folder;
    const fs::path dir = folder.path();
};

TEST_F(SpriteIndexTest, LoadsFramesBoxesAndMasks) {
    // Two frames of 4x3; the clear-but-coloured pixel must not count as opaque.
    const uint32_t c = 0x00000000, ink = 0x11223344, faint = 0xAABBCC01, ghost = 0xFFFFFF00;
    // The frames lie side by side: sheet columns 0 to 3 are frame 0 and 4 to 7 are frame 1, so the
    // faint pixel at sheet column 6 is (2, 0) in frame 1. Its alpha of 1 is the least that can
    // count as opaque, while ghost has full colour and alpha 0.
    write_png(dir / "spr_a.png", 8, 3, {ghost, c,   c, c, /**/ c, c, faint, c,  //
                                        c,     ink, c, c, /**/ c, c, c,     c,  //
                                        c,     c,   c, c, /**/ c, c, ink,   c});
    write_png(dir / "spr_b.png", 2, 2, {c, c, c, c});
    write_png(dir / "spr_c.png", 3, 2, {ink, ink, ink, ink, ink, ink});
    write_index(R"({"sprites": [
        {"name": "spr_a", "number": 5, "sheet": "spr_a.png", "frames": 2, "width": 4,
         "height": 3, "origin": [2, 3], "precise": true, "speed": 0.5},
        {"name": "spr_b", "sheet": "spr_b.png", "frames": 1, "width": 2, "height": 2},
        {"name": "spr_c", "number": 0, "sheet": "spr_c.png", "frames": 1, "width": 3,
         "height": 2, "bbox": [1, 0, 2, 1]}
    ]})");
    eng::SpriteBank bank;
    bank.load_dir(dir.string());
    ASSERT_EQ(bank.all().size(), 3u);

    const eng::Sprite& a = bank.get("spr_a");
    EXPECT_EQ(a.number, 5);
    EXPECT_EQ(bank.by_number(5), &a);
    EXPECT_EQ(a.frame_count(), 2);
    EXPECT_EQ(a.width, 4);
    EXPECT_EQ(a.height, 3);
    EXPECT_DOUBLE_EQ(a.origin_x, 2);
    EXPECT_DOUBLE_EQ(a.origin_y, 3);
    EXPECT_TRUE(a.precise);
    EXPECT_DOUBLE_EQ(a.speed, 0.5);
    // A frame's pixels are flat, at y * width + x, in the 0xRRGGBBAA form they were written in. So
    // 1 * 4 + 1 is (1, 1), and the colour must come through unchanged by its alpha of 0x44.
    EXPECT_EQ(a.frames[0].rgba[1 * 4 + 1], ink);
    EXPECT_EQ(a.frames[1].rgba[0 * 4 + 2], faint);
    EXPECT_EQ(a.frames[1].rgba[2 * 4 + 2], ink);
    // The union of both frames' opaque pixels.
    EXPECT_EQ(std::vector<int>({a.bbox_left, a.bbox_top, a.bbox_right, a.bbox_bottom}),
              std::vector<int>({1, 0, 3, 3}));
    ASSERT_EQ(a.masks.size(), 2u);
    EXPECT_TRUE(a.masks[0].at(1, 1));
    EXPECT_FALSE(a.masks[0].at(0, 0));
    EXPECT_FALSE(a.masks[0].at(2, 0));
    EXPECT_TRUE(a.masks[1].at(2, 0));
    EXPECT_TRUE(a.masks[1].at(2, 2));
    EXPECT_FALSE(a.masks[1].at(1, 1));

    // Defaults, and a clear sprite collides as its whole frame.
    const eng::Sprite& b = bank.get("spr_b");
    // -1 stands for a sprite without a number, which leaves 0 free as a real one; spr_c is found
    // by it below.
    EXPECT_EQ(b.number, -1);
    EXPECT_FALSE(b.precise);
    EXPECT_DOUBLE_EQ(b.speed, 1);
    EXPECT_DOUBLE_EQ(b.origin_x, 0);
    EXPECT_EQ(std::vector<int>({b.bbox_left, b.bbox_top, b.bbox_right, b.bbox_bottom}),
              std::vector<int>({0, 0, 2, 2}));

    // A given box wins over the pixels.
    const eng::Sprite* cs = bank.by_number(0);
    ASSERT_NE(cs, nullptr);
    EXPECT_EQ(cs->name, "spr_c");
    EXPECT_EQ(std::vector<int>({cs->bbox_left, cs->bbox_top, cs->bbox_right, cs->bbox_bottom}),
              std::vector<int>({1, 0, 2, 1}));

    // find and by_number answer a miss with null, while get throws.
    EXPECT_EQ(bank.find("nope"), nullptr);
    EXPECT_EQ(bank.by_number(7), nullptr);
    try {
        bank.get("nope");
        ADD_FAILURE() << "no error for a missing sprite";
    } catch (const eng::AssetError& e) {
        EXPECT_STREQ(e.what(), "missing sprite nope");
    }
}

// The edges are judged one by one. The opaque pixels (1, 1), (2, 1) and (1, 2) fit to 1, 1, 3, 3.
// Left 0 and bottom 2 are kept as given, while -1e300 and 1e10 are beyond int and take the fitted
// top 1 and right 3, hence 0, 1, 3, 2.
TEST_F(SpriteIndexTest, ABoxEdgeNoIntHoldsIsFittedToThePixels) {
    const uint32_t c = 0x00000000, ink = 0x112233FF;
    write_png(dir / "spr_d.png", 4, 3, {c, c, c, c, c, ink, ink, c, c, ink, c, c});
    write_index(R"({"sprites": [
        {"name": "spr_d", "sheet": "spr_d.png", "frames": 1, "width": 4, "height": 3,
         "bbox": [0, -1e300, 1e10, 2]}
    ]})");
    eng::SpriteBank bank;
    bank.load_dir(dir.string());
    const eng::Sprite& d = bank.get("spr_d");
    EXPECT_EQ(std::vector<int>({d.bbox_left, d.bbox_top, d.bbox_right, d.bbox_bottom}),
              std::vector<int>({0, 1, 3, 2}));
}

TEST_F(SpriteIndexTest, MalformedIndexesNameTheFileAndReason) {
    auto entry = [](const std::string& fields) { return R"({"sprites": [{)" + fields + "}]}"; };
    const std::string ok =
        R"("name": "spr_x", "sheet": "ok.png", "frames": 1, "width": 4, "height": 3)";
    struct Case {
        const char* what;
        std::string index;  // empty: no index file at all
        const char* file;   // the file the message must name
        const char* reason;
    };
    // Faults in an entry name index.json, faults in a picture name the sheet. The size errors come
    // from the 4x3 ok.png: two frames of width 4 need 8 columns, and a height of 2 does not match
    // 3 rows.
    const Case cases[] = {
        {"no index", "", "index.json", "cannot be opened"},
        {"bad JSON", R"({"sprites": [)", "index.json", "bad JSON"},
        {"no list", "{}", "index.json", "\"sprites\""},
        {"no name", entry(R"("sheet": "ok.png", "frames": 1, "width": 4, "height": 3)"),
         "index.json", "missing \"name\""},
        {"no sheet", entry(R"("name": "spr_x", "frames": 1, "width": 4, "height": 3)"),
         "index.json", "missing \"sheet\""},
        {"no frames", entry(R"("name": "spr_x", "sheet": "ok.png", "width": 4, "height": 3)"),
         "index.json", "missing \"frames\""},
        {"no width", entry(R"("name": "spr_x", "sheet": "ok.png", "frames": 1, "height": 3)"),
         "index.json", "missing \"width\""},
        {"no height", entry(R"("name": "spr_x", "sheet": "ok.png", "frames": 1, "width": 4)"),
         "index.json", "missing \"height\""},
        {"zero frames",
         entry(R"("name": "spr_x", "sheet": "ok.png", "frames": 0, "width": 4, "height": 3)"),
         "index.json", "\"frames\" must be a positive integer"},
        {"bad origin", entry(ok + R"(, "origin": [1])"), "index.json", "\"origin\""},
        {"missing sheet file",
         entry(R"("name": "spr_x", "sheet": "nothere.png", "frames": 1, "width": 4, "height": 3)"),
         "nothere.png", "cannot load"},
        {"not a picture",
         entry(R"("name": "spr_x", "sheet": "junk.png", "frames": 1, "width": 4, "height": 3)"),
         "junk.png", "cannot load"},
        {"sheet too narrow",
         entry(R"("name": "spr_x", "sheet": "ok.png", "frames": 2, "width": 4, "height": 3)"),
         "ok.png", "expected 2 frames of 4x3"},
        {"sheet wrong height",
         entry(R"("name": "spr_x", "sheet": "ok.png", "frames": 1, "width": 4, "height": 2)"),
         "ok.png", "sheet is 4x3"},
        {"duplicate name", R"({"sprites": [{)" + ok + "}, {" + ok + "}]}", "index.json",
         "duplicate sprite name spr_x"},
    };
    write_png(dir / "ok.png", 4, 3, std::vector<uint32_t>(12, 0xFFFFFFFFu));
    // This file exists but does not decode, while nothere.png is never written; both must be
    // reported as "cannot load".
    std::ofstream(dir / "junk.png") << "not a png";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a case with no index would find the file of the case run before it. remove
        // does not throw when there is nothing to remove, as in the first round.
        fs::remove(dir / "index.json");
        if (!c.index.empty()) write_index(c.index);
        eng::SpriteBank bank;
        try {
            bank.load_dir(dir.string());
            ADD_FAILURE() << "loaded";
        } catch (const eng::AssetError& e) {
            std::string msg = e.what();
            EXPECT_NE(msg.find((dir / c.file).string()), std::string::npos) << msg;
            EXPECT_NE(msg.find(c.reason), std::string::npos) << msg;
        }
        // A bad index leaves nothing half-loaded.
        EXPECT_TRUE(bank.all().empty());
    }
}

TEST(SpriteBank, AddedSpritesGetMasksAndAFittedBox) {
    eng::Sprite s;
    s.name = "code";
    s.number = 3;
    s.width = 3;
    s.height = 2;
    // Index 4 in a frame 3 wide is (1, 1), so the fitted box is 1, 1, 2, 2. The value 0xFF is
    // opaque black: alpha decides, not colour.
    s.frames.push_back({3, 2, {0, 0, 0, 0, 0xFF, 0}});
    eng::SpriteBank bank;
    const eng::Sprite* added = bank.add(s);
    EXPECT_EQ(bank.by_number(3), added);
    EXPECT_EQ(std::vector<int>(
                  {added->bbox_left, added->bbox_top, added->bbox_right, added->bbox_bottom}),
              std::vector<int>({1, 1, 2, 2}));
    ASSERT_EQ(added->masks.size(), 1u);
    EXPECT_TRUE(added->masks[0].at(1, 1));
    EXPECT_FALSE(added->masks[0].at(0, 1));
    // s is unchanged, so its name and number are both taken by now and the second add must throw.
    EXPECT_THROW(bank.add(s), eng::AssetError);
    bank.clear();
    EXPECT_EQ(bank.find("code"), nullptr);
    EXPECT_EQ(bank.by_number(3), nullptr);
}

}  // namespace
