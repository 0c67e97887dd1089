/*
 * Loads bitmap fonts from a folder and splits text into measured lines. load_dir reads index.json,
 * checks each entry, cuts its PNG sheet into one frame per glyph and stores the finished font
 * under its name. A bad entry throws AssetError, and fonts stored before it remain. layout_text
 * needs only a font's advance widths, and callers get fonts by name through find.
 */
#include "engine/render/font.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace eng {

// The returned lines are views into text, so that text must outlive them. Empty text still gives
// one empty line, and a wrap_width of zero or less breaks only at newlines.
std::vector<TextLine> layout_text(const Font& font, std::string_view text, int wrap_width) {
    std::vector<TextLine> lines;
    auto width_of = [&](std::string_view s) {
        int w = 0;
        for (char c : s) w += font.advance_of(static_cast<unsigned char>(c));
        return w;
    };
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string_view para = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (wrap_width <= 0) {
            lines.push_back({para, width_of(para)});
        } else {
            // Greedy: extend the line word by word; the space that breaks a line is dropped.
            size_t line_begin = 0, line_end = 0;
            size_t pos = 0;
            bool have_word = false;
            // The <= lets an empty paragraph run once and still produce a line. The last word sets
            // pos to size + 1, which ends the loop.
            while (pos <= para.size()) {
                size_t word_end = para.find(' ', pos);
                if (word_end == std::string_view::npos) word_end = para.size();
                // With characters 10 wide and a wrap width of 50, "aa bb cc" breaks before "cc":
                // "aa bb" measures exactly 50 and fits, while the whole measures 80. have_word
                // stops an empty line being pushed before the first word. A single word wider than
                // the limit gets its own line and is not split.
                if (have_word &&
                    width_of(para.substr(line_begin, word_end - line_begin)) > wrap_width) {
                    std::string_view line = para.substr(line_begin, line_end - line_begin);
                    lines.push_back({line, width_of(line)});
                    line_begin = pos;
                }
                line_end = word_end;
                have_word = true;
                pos = word_end + 1;
            }
            // The loop pushes a line only when a further word overflows it, so the last one is
            // still pending here.
            std::string_view line = para.substr(line_begin, line_end - line_begin);
            lines.push_back({line, width_of(line)});
        }
        if (end == std::string_view::npos) break;
        // After a trailing newline, start equals the text size. That is still valid for substr and
        // gives a final empty line.
        start = end + 1;
    }
    return lines;
}

namespace {

[[noreturn]] void fail(const std::string& file, const std::string& reason) {
    throw AssetError(file + ": " + reason);
}

int int_in(const nlohmann::json& j, const char* key, const std::string& file,
           const std::string& where, int lo) {
    if (!j.contains(key)) fail(file, where + "missing field '" + key + "'");
    const auto& v = j[key];
    if (!v.is_number_integer()) fail(file, where + "field '" + key + "' must be an integer");
    // Read as long long so that a value such as 5000000000 is rejected by the range check instead
    // of being cut down to an int first.
    long long n = v.get<long long>();
    if (n < lo || n > 1 << 20) fail(file, where + "field '" + key + "' out of range");
    return static_cast<int>(n);
}

std::string string_in(const nlohmann::json& j, const char* key, const std::string& file,
                      const std::string& where) {
    if (!j.contains(key) || !j[key].is_string())
        fail(file, where + "field '" + key + "' must be a string");
    return j[key].get<std::string>();
}

Pixels load_png(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) fail(path, std::string("cannot load image: ") + IMG_GetError());
    // RGBA32 means red, green, blue, alpha in memory order on any byte order, which the byte
    // indexing below depends on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the result is checked, so a failed conversion does not leak the loaded surface.
    SDL_FreeSurface(loaded);
    if (!rgba) fail(path, std::string("cannot convert image: ") + SDL_GetError());
    Pixels px;
    px.width = rgba->w;
    px.height = rgba->h;
    px.rgba.resize(static_cast<size_t>(px.width) * px.height);
    const auto* base = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < px.height; ++y) {
        // Rows are found by pitch because SDL may pad them beyond width * 4 bytes.
        const uint8_t* row = base + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < px.width; ++x) {
            const uint8_t* p = row + x * 4;
            // Red ends up in the top byte and alpha in the lowest: bytes 255, 128, 0, 255 become
            // 0xFF8000FF.
            px.rgba[static_cast<size_t>(y) * px.width + x] =
                (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
        }
    }
    SDL_FreeSurface(rgba);
    return px;
}

}  // namespace

void FontBank::load_dir(const std::string& dir) {
    namespace fs = std::filesystem;
    const std::string index = (fs::path(dir) / "index.json").string();
    std::ifstream in(index);
    if (!in) fail(index, "cannot open");
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        // Parse errors are rethrown as AssetError, so callers handle one exception type and see
        // which file failed.
        fail(index, std::string("bad JSON: ") + e.what());
    }
    if (!doc.is_object() || !doc.contains("fonts") || !doc["fonts"].is_array())
        fail(index, "expected an object with a 'fonts' array");

    for (const auto& f : doc["fonts"]) {
        if (!f.is_object()) fail(index, "every entry of 'fonts' must be an object");
        Font font;
        // The name is read first so that later errors can say which font they concern.
        font.name = string_in(f, "name", index, "font: ");
        const std::string where = "font '" + font.name + "': ";
        const std::string sheet = string_in(f, "sheet", index, where);
        if (!f.contains("cell") || !f["cell"].is_array() || f["cell"].size() != 2 ||
            !f["cell"][0].is_number_integer() || !f["cell"][1].is_number_integer())
            fail(index, where + "field 'cell' must be [width, height]");
        const int cw = f["cell"][0].get<int>(), ch = f["cell"][1].get<int>();
        if (cw <= 0 || ch <= 0) fail(index, where + "cell size must be positive");
        font.first = int_in(f, "first", index, where, 0);
        const int count = int_in(f, "count", index, where, 1);
        font.line_height = int_in(f, "line_height", index, where, 1);
        // '?' is code 63, so first 32 with count 31 ends at 62 and is refused, while count 32 just
        // reaches it.
        if ('?' < font.first || '?' >= font.first + count)
            fail(index, where + "glyphs must include '?' (drawn for missing characters)");
        if (!f.contains("advance") || !f["advance"].is_array() ||
            static_cast<int>(f["advance"].size()) != count)
            fail(index, where + "field 'advance' must list " + std::to_string(count) + " widths");
        for (const auto& a : f["advance"]) {
            if (!a.is_number_integer() || a.get<int>() < 0)
                fail(index, where + "advance widths must be integers >= 0");
            font.advance.push_back(a.get<int>());
        }

        const std::string sheet_path = (fs::path(dir) / sheet).string();
        Pixels px = load_png(sheet_path);
        // Integer division ignores partial cells at the edges: a sheet 100 wide with cells of 16
        // has 6 columns.
        const int cols = px.width / cw, rows = px.height / ch;
        // As count is at least 1, passing this check also means cols is not zero, which the % and
        // / below need.
        if (cols * rows < count)
            fail(sheet_path, "sheet " + std::to_string(px.width) + "x" + std::to_string(px.height) +
                                 " holds fewer than " + std::to_string(count) + " cells of " +
                                 std::to_string(cw) + "x" + std::to_string(ch));

        Sprite& g = font.glyphs;
        g.name = "font:" + font.name;
        g.width = cw;
        g.height = ch;
        g.bbox_right = cw;
        g.bbox_bottom = ch;
        for (int i = 0; i < count; ++i) {
            // Cells run left to right, then down. With 16 columns of 8x12 cells, glyph 20 is in
            // column 4 of row 1, at pixel (32, 12).
            const int ox = (i % cols) * cw, oy = (i / cols) * ch;
            Pixels cell;
            cell.width = cw;
            cell.height = ch;
            cell.rgba.resize(static_cast<size_t>(cw) * ch);
            for (int y = 0; y < ch; ++y)
                for (int x = 0; x < cw; ++x)
                    cell.rgba[static_cast<size_t>(y) * cw + x] =
                        px.rgba[static_cast<size_t>(oy + y) * px.width + ox + x];
            g.frames.push_back(std::move(cell));
        }
        // Reached only once the whole entry has loaded, so a half-built font is not stored.
        add(std::move(font));
    }
}

// The bank owns the font, and its address holds while others are added. Adding a second font with
// the same name frees the first, which leaves earlier pointers to it dangling.
Font* FontBank::add(Font font) {
    auto p = std::make_unique<Font>(std::move(font));
    Font* raw = p.get();
    fonts_[raw->name] = std::move(p);
    return raw;
}

// Returns null for an unknown name. The bank keeps ownership of what it returns.
const Font* FontBank::find(const std::string& name) const {
    auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : it->second.get();
}

}  // namespace eng
