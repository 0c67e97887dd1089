/*
 * Records draw calls in calls_ instead of painting, and tracks surfaces as ids with sizes.
 * begin_frame empties the log and resets layer and target; each draw call after it appends an
 * entry stamped with the current layer_. Text sizes and PNG files are still produced, so code that
 * depends on them can run.
 */
#include "platform/null_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl_renderer.h"

namespace plat {

void NullRenderer::begin_frame(const eng::View& view, int, int, eng::Color) {
    // The log holds one frame, so a test looks at what the last step drew.
    view_ = view;
    layer_ = eng::Layer::room;
    target_ = 0;
    calls_.clear();
}

void NullRenderer::draw_sprite(const eng::Sprite& sprite, int frame, double x, double y,
                               const eng::SpriteDraw& how) {
    calls_.push_back(
        {"sprite:" + sprite.name + ":" + std::to_string(frame), layer_, x, y, how.white});
}

void NullRenderer::draw_sprite_part(const eng::Sprite& sprite, int frame, int, int, int, int,
                                    double x, double y, const eng::SpriteDraw&) {
    // Logged under the same text as a whole sprite. The cut-out rectangle is not kept, and white
    // stays false whatever the draw options say.
    calls_.push_back({"sprite:" + sprite.name + ":" + std::to_string(frame), layer_, x, y});
}

void NullRenderer::draw_rect(double x1, double y1, double, double, eng::Color, double, bool) {
    calls_.push_back({"rect", layer_, x1, y1});
}

void NullRenderer::draw_round_rect(double x1, double y1, double, double, double, eng::Color, double,
                                   bool) {
    // Shares the "rect" label with draw_rect, so the log does not tell the two apart.
    calls_.push_back({"rect", layer_, x1, y1});
}

void NullRenderer::draw_line(double x1, double y1, double, double, double, eng::Color, double) {
    calls_.push_back({"line", layer_, x1, y1});
}

void NullRenderer::draw_text(double x, double y, std::string_view text, const eng::TextStyle&) {
    calls_.push_back({"text:" + std::string(text), layer_, x, y});
}

void NullRenderer::text_size(std::string_view text, const eng::TextStyle& style, int& w, int& h) {
    // No font set and an unknown font name both lead to the fixed-cell fallback.
    const eng::Font* font = fonts_ ? fonts_->find(style.font) : nullptr;
    if (!font) {
        // Without fonts, pretend a fixed 8x8 cell so layout code still gets sizes.
        int lines = 1, longest = 0, cur = 0;
        for (char c : text) {
            if (c == '\n') {
                ++lines;
                cur = 0;
            } else {
                longest = std::max(longest, ++cur);
            }
        }
        // For "ab\nabcd" the longest line is 4 and there are 2 lines, giving 32 by 16 at scale 1.
        // Empty text still counts as one line. abs keeps sizes positive for mirrored text.
        w = static_cast<int>(std::lround(longest * 8 * std::abs(style.xscale)));
        h = static_cast<int>(std::lround(lines * 8 * std::abs(style.yscale)));
        return;
    }
    auto lines = eng::layout_text(*font, text, style.wrap_width);
    int widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.width);
    // A negative line_sep selects the font's own line height; 0 is taken as given.
    const int sep = style.line_sep >= 0 ? style.line_sep : font->line_height;
    w = static_cast<int>(std::lround(widest * std::abs(style.xscale)));
    h = static_cast<int>(
        std::lround(static_cast<double>(lines.size()) * sep * std::abs(style.yscale)));
}

eng::SurfaceId NullRenderer::create_surface(int width, int height) {
    // Ids only count up and are not reused, so a freed id cannot come to name a later surface.
    surfaces_.push_back({next_, width, height});
    return next_++;
}

void NullRenderer::free_surface(eng::SurfaceId id) {
    std::erase_if(surfaces_, [&](const Surf& s) { return s.id == id; });
}

bool NullRenderer::surface_exists(eng::SurfaceId id) const {
    return std::any_of(surfaces_.begin(), surfaces_.end(),
                       [&](const Surf& s) { return s.id == id; });
}

int NullRenderer::surface_width(eng::SurfaceId id) const {
    for (const auto& s : surfaces_)
        if (s.id == id) return s.w;
    return 0;
}

int NullRenderer::surface_height(eng::SurfaceId id) const {
    for (const auto& s : surfaces_)
        if (s.id == id) return s.h;
    return 0;
}

void NullRenderer::draw_surface(eng::SurfaceId, double x, double y, double, double, double) {
    calls_.push_back({"surface", layer_, x, y});
}

bool NullRenderer::sprite_from_surface(eng::SurfaceId id, int, int, int w, int h,
                                       eng::Sprite& out) {
    // On failure out is left untouched.
    if (!surface_exists(id) || w <= 0 || h <= 0) return false;
    // Transparent pixels of the right size: callers get a usable sprite, just blank.
    out.width = w;
    out.height = h;
    out.origin_x = out.origin_y = 0;
    out.bbox_left = out.bbox_top = 0;
    out.bbox_right = w;
    out.bbox_bottom = h;
    // Widening to size_t before multiplying keeps a large w times h from overflowing int.
    out.frames.assign(1, eng::Pixels{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, 0)});
    // Masks left from an earlier use of out would not match the new blank frame.
    out.masks.clear();
    return true;
}

bool NullRenderer::save_sprite_png(const eng::Sprite& sprite, int frame, const std::string& path) {
    // The frame is used as an index below, so it has to be checked first.
    if (frame < 0 || frame >= sprite.frame_count()) return false;
    return save_pixels_png(sprite.frames[static_cast<size_t>(frame)], path);
}

}  // namespace plat
