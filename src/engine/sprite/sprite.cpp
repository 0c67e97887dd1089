/*
 * Turns an index.json and its image sheets into sprites that can be looked up by name or number.
 * load_dir parses the whole list first, cutting sheets into frames and working out boxes, and only
 * then hands the results to add, which fills in missing size, box and masks. The bank owns each
 * sprite through the name map; the number map holds plain pointers to the same sprites, so the two
 * must change together.
 */
#include "engine/sprite/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/checked_cast.h"

namespace eng {

namespace {

using json = nlohmann::json;

uint8_t alpha_of(uint32_t rgba) {
    return static_cast<uint8_t>(rgba & 0xFFu);
}

Mask mask_of(const Pixels& p) {
    Mask m;
    m.width = p.width;
    m.height = p.height;
    m.bits.resize(p.rgba.size());
    for (size_t i = 0; i < p.rgba.size(); ++i) m.bits[i] = alpha_of(p.rgba[i]) > 0 ? 1 : 0;
    return m;
}

/** Union of opaque pixels over all frames; the whole frame when nothing is opaque. */
void fit_bbox(Sprite& s) {
    // Left and top start at the far edge, right and bottom at 0, so the first opaque pixel
    // replaces all four and a sprite without one leaves r <= l. The + 1 makes the box half-open:
    // opaque columns 3 to 10 give left 3 and right 11.
    int l = s.width, t = s.height, r = 0, b = 0;
    for (const Pixels& p : s.frames) {
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                if (alpha_of(p.rgba[static_cast<size_t>(y) * p.width + x]) == 0) continue;
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x + 1);
                b = std::max(b, y + 1);
            }
        }
    }
    if (r <= l || b <= t) {
        l = t = 0;
        r = s.width;
        b = s.height;
    }
    s.bbox_left = l;
    s.bbox_top = t;
    s.bbox_right = r;
    s.bbox_bottom = b;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

/** Cuts a sheet of frames laid out left to right into RGBA frames. */
std::vector<Pixels> load_sheet(const std::string& path, int frames, int width, int height) {
    SurfacePtr raw(IMG_Load(path.c_str()));
    if (!raw) throw AssetError(path + ": cannot load image: " + IMG_GetError());
    // The source may be paletted or lack alpha; RGBA32 puts the bytes in R, G, B, A order in
    // memory on either endianness, which the byte reads below count on.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) throw AssetError(path + ": cannot convert to RGBA: " + SDL_GetError());
    // The exact size match keeps the copy loops inside the surface: 4 frames of 32x48 need a sheet
    // of 128x48, with no padding or second row.
    if (rgba->w != frames * width || rgba->h != height) {
        throw AssetError(path + ": sheet is " + std::to_string(rgba->w) + "x" +
                         std::to_string(rgba->h) + ", expected " + std::to_string(frames) +
                         " frames of " + std::to_string(width) + "x" + std::to_string(height));
    }
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    std::vector<Pixels> out(static_cast<size_t>(frames));
    const auto* base = static_cast<const uint8_t*>(rgba->pixels);
    for (int f = 0; f < frames; ++f) {
        Pixels& p = out[static_cast<size_t>(f)];
        p.width = width;
        p.height = height;
        p.rgba.resize(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = base + static_cast<size_t>(y) * rgba->pitch;
            for (int x = 0; x < width; ++x) {
                // In frame 2 of width 32, column 5 is sheet pixel 2 * 32 + 5 = 69, at byte 276 of
                // the row.
                const uint8_t* px = row + static_cast<size_t>(f * width + x) * 4;
                // Shifts rather than a 32-bit copy give 0xRRGGBBAA on either byte order: bytes FF
                // 80 00 FF become 0xFF8000FF, whose low byte is what alpha_of reads.
                p.rgba[static_cast<size_t>(y) * width + x] =
                    (uint32_t{px[0]} << 24) | (uint32_t{px[1]} << 16) | (uint32_t{px[2]} << 8) |
                    uint32_t{px[3]};
            }
        }
    }
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return out;
}

int positive_int(const json& e, const char* key, const std::string& where) {
    if (!e.contains(key)) throw AssetError(where + ": missing \"" + key + "\"");
    const json& v = e[key];
    // Read as long long so a value too big for int is refused here instead of being cut down; the
    // largest accepted value is 1048576.
    if (!v.is_number_integer() || v.get<long long>() <= 0 || v.get<long long>() > 1 << 20)
        throw AssetError(where + ": \"" + key + "\" must be a positive integer");
    return v.get<int>();
}

std::string text(const json& e, const char* key, const std::string& where) {
    if (!e.contains(key)) throw AssetError(where + ": missing \"" + key + "\"");
    if (!e[key].is_string() || e[key].get<std::string>().empty())
        throw AssetError(where + ": \"" + key + "\" must be a non-empty string");
    return e[key].get<std::string>();
}

std::vector<double> numbers(const json& e, const char* key, size_t n, const std::string& where) {
    // The key must already be known to exist, because operator[] on a const json object cannot
    // insert a missing one; parse_entry tests contains first.
    const json& v = e[key];
    bool ok = v.is_array() && v.size() == n;
    for (size_t i = 0; ok && i < n; ++i) ok = v[i].is_number();
    if (!ok)
        throw AssetError(where + ": \"" + key + "\" must be a list of " + std::to_string(n) +
                         " numbers");
    std::vector<double> out;
    for (const json& x : v) out.push_back(x.get<double>());
    return out;
}

Sprite parse_entry(const json& e, size_t i, const std::string& index_path, const std::string& dir) {
    std::string where = index_path + ": sprite " + std::to_string(i);
    if (!e.is_object()) throw AssetError(where + ": must be an object");
    Sprite s;
    s.name = text(e, "name", where);
    where += " (" + s.name + ")";
    std::string sheet = text(e, "sheet", where);
    int frames = positive_int(e, "frames", where);
    s.width = positive_int(e, "width", where);
    s.height = positive_int(e, "height", where);
    if (e.contains("number")) {
        if (!e["number"].is_number_integer())
            throw AssetError(where + ": \"number\" must be an integer");
        s.number = e["number"].get<int>();
    }
    if (e.contains("origin")) {
        auto o = numbers(e, "origin", 2, where);
        s.origin_x = o[0];
        s.origin_y = o[1];
    }
    if (e.contains("precise")) {
        if (!e["precise"].is_boolean())
            throw AssetError(where + ": \"precise\" must be true or false");
        s.precise = e["precise"].get<bool>();
    }
    if (e.contains("speed")) {
        if (!e["speed"].is_number()) throw AssetError(where + ": \"speed\" must be a number");
        s.speed = e["speed"].get<double>();
    }
    s.frames = load_sheet(dir + "/" + sheet, frames, s.width, s.height);
    fit_bbox(s);  // also the fallback of an edge no int holds
    // An explicit box replaces the fitted one edge by edge. If the result is empty or inverted,
    // add fits it to the pixels again.
    if (e.contains("bbox")) {
        auto b = numbers(e, "bbox", 4, where);
        s.bbox_left = checked_cast<int>(b[0], s.bbox_left);
        s.bbox_top = checked_cast<int>(b[1], s.bbox_top);
        s.bbox_right = checked_cast<int>(b[2], s.bbox_right);
        s.bbox_bottom = checked_cast<int>(b[3], s.bbox_bottom);
    }
    return s;
}

}  // namespace

void SpriteBank::load_dir(const std::string& dir) {
    std::string path = dir + "/index.json";
    std::ifstream in(path);
    if (!in) throw AssetError(path + ": cannot be opened");
    json index;
    try {
        index = json::parse(in);
    } catch (const json::exception& e) {
        throw AssetError(path + ": bad JSON: " + e.what());
    }
    if (!index.is_object() || !index.contains("sprites") || !index["sprites"].is_array())
        throw AssetError(path + ": needs a \"sprites\" list");

    // Parse everything first so a bad index leaves the bank as it was.
    std::vector<Sprite> parsed;
    // These sets catch repeats within this index, whose sprites are not in the bank yet; the
    // bank's own maps catch clashes with sprites added before.
    std::set<std::string> names;
    std::set<int> numbers;
    const json& list = index["sprites"];
    for (size_t i = 0; i < list.size(); ++i) {
        Sprite s = parse_entry(list[i], i, path, dir);
        if (!names.insert(s.name).second || sprites_.count(s.name))
            throw AssetError(path + ": duplicate sprite name " + s.name);
        // A negative number means unnumbered, so several sprites may keep the default -1.
        if (s.number >= 0 && (!numbers.insert(s.number).second || numbers_.count(s.number)))
            throw AssetError(path + ": duplicate sprite number " + std::to_string(s.number) + " (" +
                             s.name + ")");
        parsed.push_back(std::move(s));
    }
    for (Sprite& s : parsed) add(std::move(s));
}

const Sprite* SpriteBank::add(Sprite sprite) {
    if (sprites_.count(sprite.name)) throw AssetError("duplicate sprite " + sprite.name);
    if (sprite.width == 0 && !sprite.frames.empty()) {
        sprite.width = sprite.frames[0].width;
        sprite.height = sprite.frames[0].height;
    }
    // A sprite built in code without a box gets the one its pixels imply.
    if (sprite.bbox_right <= sprite.bbox_left || sprite.bbox_bottom <= sprite.bbox_top)
        fit_bbox(sprite);
    // Masks supplied by the caller are kept when there is one per frame; otherwise they are
    // rebuilt from the pixels, whether or not precise is set.
    if (sprite.masks.size() != sprite.frames.size()) {
        sprite.masks.clear();
        for (const Pixels& p : sprite.frames) sprite.masks.push_back(mask_of(p));
    }
    // The heap object gives the sprite an address that stays put as the maps grow, so the returned
    // pointer and the one in numbers_ hold until clear.
    auto owned = std::make_unique<Sprite>(std::move(sprite));
    Sprite* s = owned.get();
    sprites_[s->name] = std::move(owned);
    if (s->number >= 0) numbers_[s->number] = s;
    return s;
}

const Sprite* SpriteBank::find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second.get();
}

const Sprite& SpriteBank::get(const std::string& name) const {
    const Sprite* s = find(name);
    if (!s) throw AssetError("missing sprite " + name);
    return *s;
}

const Sprite* SpriteBank::by_number(int number) const {
    auto it = numbers_.find(number);
    return it == numbers_.end() ? nullptr : it->second;
}

// Ends the life of each sprite, so pointers and references handed out by add, find, get and
// by_number must not be used afterwards. numbers_ has to be emptied too, since its pointers would
// outlive their sprites.
void SpriteBank::clear() {
    sprites_.clear();
    numbers_.clear();
}

}  // namespace eng
