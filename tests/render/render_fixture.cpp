/*
 * Helpers for the render tests: sprites and a font made from rows of text, PNG reading and
 * writing, and temporary folders. The font and the solid sprites are both built through
 * art_sprite, so they share its checks and colour format. Colours are 32-bit values with red in
 * the top byte and alpha in the lowest, and the PNG functions convert to and from that same form.
 */
#include "render/render_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <stdexcept>

#include <unistd.h>

namespace rtest {

eng::Sprite art_sprite(const std::string& name, const std::vector<std::string>& rows,
                       const std::vector<std::pair<char, uint32_t>>& palette, double origin_x,
                       double origin_y) {
    std::map<char, uint32_t> colors(palette.begin(), palette.end());
    // Set after the palette, so '.' is transparent even if the palette lists it.
    colors['.'] = 0;
    eng::Pixels px;
    px.height = static_cast<int>(rows.size());
    // The first row sets the width. An empty list makes at throw, a row of another length throws
    // logic_error, and a character not in the palette throws from colors.at.
    px.width = static_cast<int>(rows.at(0).size());
    for (const auto& row : rows) {
        if (static_cast<int>(row.size()) != px.width) throw std::logic_error("ragged art");
        for (char c : row) px.rgba.push_back(colors.at(c));
    }
    eng::Sprite s;
    s.name = name;
    s.width = px.width;
    s.height = px.height;
    s.origin_x = origin_x;
    s.origin_y = origin_y;
    // The box reaches the full width and height, so transparent pixels lie inside it too.
    s.bbox_right = px.width;
    s.bbox_bottom = px.height;
    s.frames.push_back(std::move(px));
    return s;
}

eng::Sprite solid_sprite(const std::string& name, int w, int h, uint32_t color) {
    // Needs a height of at least 1, since art_sprite reads the first row.
    std::vector<std::string> rows(h, std::string(w, '#'));
    return art_sprite(name, rows, {{'#', color}});
}

eng::Font tiny_font() {
    static const std::map<char, std::vector<std::string>> shapes = {
        {'?', {".###.", "#...#", "....#", "..##.", "..#..", ".....", "..#.."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    };
    static const std::vector<std::string> box = {"#####", "#...#", "#...#", "#...#",
                                                 "#...#", "#...#", "#####"};
    static const std::vector<std::string> blank(7, ".....");
    eng::Font f;
    f.name = "tiny";
    f.first = 32;
    f.line_height = 8;
    // Covers the 95 printable ASCII codes in order, so a glyph's frame is its code minus 32: 'H'
    // is 72 and gets frame 40. Characters without a drawing, lower-case letters among them, get
    // the hollow box.
    for (int c = 32; c < 127; ++c) {
        auto it = shapes.find(static_cast<char>(c));
        const auto& rows = c == ' ' ? blank : it != shapes.end() ? it->second : box;
        eng::Sprite g = art_sprite("", rows, {{'#', 0xFFFFFFFFu}});
        f.glyphs.frames.push_back(std::move(g.frames[0]));
        // Five pixels of glyph and one of gap. The line height of 8 is likewise 7 rows and one of
        // gap.
        f.advance.push_back(6);
    }
    f.glyphs.name = "font:tiny";
    // The frames were moved in from single sprites, so the shared sprite's size has to be set by
    // hand.
    f.glyphs.width = f.glyphs.bbox_right = 5;
    f.glyphs.height = f.glyphs.bbox_bottom = 7;
    return f;
}

Image load_png(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) throw std::runtime_error("cannot load " + path + ": " + IMG_GetError());
    // RGBA32 means the bytes lie in the order red, green, blue, alpha on any machine, so the loop
    // below can read them one by one whatever format the file had.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    Image img;
    img.width = s->w;
    img.height = s->h;
    for (int y = 0; y < s->h; ++y) {
        // Rows are pitch bytes apart, which may be more than 4 * width because of padding.
        const auto* row =
            static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const uint8_t* p = row + 4 * x;
            // Bytes 30, 70, E0, FF become 0x3070E0FF.
            img.rgba.push_back((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) |
                               (uint32_t{p[2]} << 8) | p[3]);
        }
    }
    SDL_FreeSurface(s);
    return img;
}

void save_png(const Image& image, const std::string& path) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < image.height; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        for (int x = 0; x < image.width; ++x) {
            const uint32_t v = image.at(x, y);
            // The reverse of load_png: the top byte, red, goes first in memory.
            row[4 * x] = v >> 24;
            row[4 * x + 1] = (v >> 16) & 0xFF;
            row[4 * x + 2] = (v >> 8) & 0xFF;
            row[4 * x + 3] = v & 0xFF;
        }
    }
    // The result is kept so that the surface is freed before a failure throws.
    const int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error("cannot save " + path);
}

// The process id keeps parallel test runs apart and the counter keeps calls within one run apart.
// A folder left by an earlier process with the same id is emptied first. Removing the folder
// afterwards is up to the caller.
std::string temp_dir(const std::string& tag) {
    static std::atomic<int> n{0};
    auto dir =
        std::filesystem::temp_directory_path() /
        ("corvex_render_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

}  // namespace rtest
