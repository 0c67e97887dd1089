#include "platform/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

namespace plat {

SdlRenderer::~SdlRenderer() = default;

bool save_pixels_png(const eng::Pixels& pixels, const std::string& path) {
    const size_t n = static_cast<size_t>(pixels.width) * pixels.height;
    if (pixels.width <= 0 || pixels.height <= 0 || pixels.rgba.size() < n) return false;
    std::vector<uint32_t> copy(pixels.rgba.begin(), pixels.rgba.begin() + n);
    // RGBA8888 packs a pixel as 0xRRGGBBAA, the same as Pixels.
    const int w = pixels.width, h = pixels.height;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA8888);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

namespace {

// The room is drawn at three screen pixels per room pixel.
constexpr int kRoomScale = 3;
// Every texture uses the software renderer's native layout so blits need no conversion.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

Uint8 to_byte(double v) {
    return static_cast<Uint8>(std::clamp(std::lround(v * 255.0), 0L, 255L));
}

SDL_Color sdl_color(eng::Color c, double alpha) {
    return {c.r, c.g, c.b, to_byte(alpha * c.a / 255.0)};
}

class Impl final : public SdlRenderer {
public:
    Impl(SDL_Window* window, SDL_Renderer* r, SDL_Surface* memory, int view_w, int view_h)
        : window_(window), r_(r), memory_(memory), own_pixels_(memory->pixels) {
        view_.width = view_w;
        view_.height = view_h;
        gui_w_ = view_w * kRoomScale;
        gui_h_ = view_h * kRoomScale;
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        if (window_) SDL_AddEventWatch(&Impl::watch, this);
    }

    ~Impl() override {
        if (window_) SDL_DelEventWatch(&Impl::watch, this);
        drop_textures();
        SDL_DestroyRenderer(r_);
        if (memory_) {
            memory_->pixels = own_pixels_;
            SDL_FreeSurface(memory_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    bool has_window() const override { return window_ != nullptr; }

    size_t data_bytes() const override {
        auto bytes = [](int w, int h) { return static_cast<size_t>(w) * h * 4; };
        size_t n = static_cast<size_t>(memory_->pitch) * memory_->h + bytes(room_w_, room_h_) +
                   (room_px_.size() + shown_px_.size() + below_.size()) * 4;
        for (const SDL_Texture* s : screens_)
            if (s) n += bytes(gui_w_, gui_h_);
        for (const auto& [id, s] : surfaces_)
            n += bytes(s.w, s.h) + s.copy.size() * 4 + (s.small_tex ? bytes(s.w, s.h) / 9 : 0);
        for (const auto& [key, ft] : frames_) {
            n += bytes(ft.w, ft.h) * ((ft.normal ? 1 : 0) + (ft.white ? 1 : 0));
            for (const auto& p : ft.prepared)
                n += (p.tex ? bytes(p.w, p.h) : 0) + p.px.size() * 4 + p.same_row.size();
        }
        return n;
    }

    bool window_to_gui(int wx, int wy, double& gx, double& gy) const override {
        double px = wx, py = wy;
        SDL_Rect pic{0, 0, gui_w_, gui_h_};
        if (window_) {
            int ww = 1, wh = 1, ow = 1, oh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            output_size(ow, oh);
            if (ww > 0 && wh > 0) {
                px = wx * static_cast<double>(ow) / ww;
                py = wy * static_cast<double>(oh) / wh;
            }
            pic = picture_rect();
        }
        gx = (px - pic.x) * gui_w_ / std::max(pic.w, 1);
        gy = (py - pic.y) * gui_h_ / std::max(pic.h, 1);
        return gx >= 0 && gy >= 0 && gx < gui_w_ && gy < gui_h_;
    }

    /** The window's size in pixels; headless, the memory picture's. */
    void output_size(int& w, int& h) const {
        if (window_)
            SDL_GetWindowSizeInPixels(window_, &w, &h);
        else
            SDL_GetRendererOutputSize(r_, &w, &h);
    }

    /**
     * Where the GUI picture lands on the window's output, in output pixels: the largest
     * whole multiple that fits, centred; shrunk to fit when the window is smaller.
     * Drawing and pointer mapping both use it, so a click lands where the picture shows.
     */
    SDL_Rect picture_rect() const {
        int ow = gui_w_, oh = gui_h_;
        output_size(ow, oh);
        double scale = std::min(ow / gui_w_, oh / gui_h_);
        if (scale < 1) {
            scale = std::min(static_cast<double>(ow) / gui_w_, static_cast<double>(oh) / gui_h_);
        }
        const int w = std::max(1, static_cast<int>(gui_w_ * scale));
        const int h = std::max(1, static_cast<int>(gui_h_ * scale));
        return {(ow - w) / 2, (oh - h) / 2, w, h};
    }

    void on_device_reset() override {
        if (in_frame_) {
            reset_pending_ = true;
            return;
        }
        reset_pending_ = false;
        drop_textures();
        target_ = 0;
    }

    // ---- frame ---------------------------------------------------------------------------

    void begin_frame(const eng::View& view, int gui_width, int gui_height,
                     eng::Color clear) override {
        if (reset_pending_) on_device_reset();
        if (window_) draw_on_window();
        SDL_SetRenderTarget(r_, nullptr);
        view_ = view;
        const int rw = std::max(1, view.width);
        const int rh = std::max(1, view.height);
        if (!room_ || rw != room_w_ || rh != room_h_) {
            if (room_) SDL_DestroyTexture(room_);
            room_ = make_target(rw, rh, SDL_BLENDMODE_NONE);
            room_w_ = rw;
            room_h_ = rh;
        }
        gui_width = std::max(1, gui_width);
        gui_height = std::max(1, gui_height);
        // The memory picture itself is the GUI layer when the sizes allow.
        const bool in_memory = gui_width == memory_->w && gui_height == memory_->h &&
                               gui_width == rw * kRoomScale && gui_height == rh * kRoomScale;
        const bool want_screens = !in_memory;
        if (gui_width != gui_w_ || gui_height != gui_h_ || in_memory != in_memory_ ||
            want_screens != (screens_[0] != nullptr)) {
            for (auto*& s : screens_) {
                if (s) SDL_DestroyTexture(s);
                s = want_screens ? make_target(gui_width, gui_height, SDL_BLENDMODE_NONE) : nullptr;
            }
            gui_w_ = gui_width;
            gui_h_ = gui_height;
            in_memory_ = in_memory;
            finished_ = -1;
        }
        current_ = finished_ == 0 ? 1 : 0;
        in_frame_ = true;
        composited_ = false;
        layer_ = eng::Layer::room;
        target_ = 0;
        SDL_SetRenderTarget(r_, room_);
        SDL_SetRenderDrawColor(r_, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(r_);
        apply_target();
    }

    void set_layer(eng::Layer layer) override {
        if (layer == eng::Layer::gui && !composited_) composite();
        layer_ = layer;
        apply_target();
    }

    void end_frame() override {
        if (!in_frame_) return;
        if (!composited_) composite();
        // Without a window nothing looks at the finished picture unless a screenshot is
        // asked for, which enlarges what is left then.
        if (window_) settle();
        in_frame_ = false;
        target_ = 0;
        SDL_SetRenderTarget(r_, nullptr);
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_RenderSetScale(r_, 1, 1);
        if (in_memory_) {
            finished_ = 0;
        } else if (screens_[current_]) {
            finished_ = current_;
        }
        if (window_) present();
    }

    bool save_screenshot(const std::string& path) override {
        if (finished_ < 0 || (!in_memory_ && !screens_[finished_])) return false;
        settle();
        SDL_Surface* shot =
            SDL_CreateRGBSurfaceWithFormat(0, gui_w_, gui_h_, 32, SDL_PIXELFORMAT_RGBA32);
        if (!shot) return false;
        // In memory a frame's GUI goes over the last frame once its room is put under it;
        // until then the memory picture is the last finished frame.
        SDL_SetRenderTarget(r_, in_memory_ ? nullptr : screens_[finished_]);
        bool ok = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                       shot->pitch) == 0;
        apply_target();
        ok = ok && IMG_SavePNG(shot, path.c_str()) == 0;
        SDL_FreeSurface(shot);
        return ok;
    }

    // ---- sprites -------------------------------------------------------------------------

    void draw_sprite(const eng::Sprite& sprite, int frame, double x, double y,
                     const eng::SpriteDraw& how) override {
        const int f = wrap_frame(sprite, frame);
        if (f < 0) return;
        const eng::Pixels& px = sprite.frames[f];
        draw_texture_part(sprite, f, {0, 0, px.width, px.height}, x, y, sprite.origin_x,
                          sprite.origin_y, how);
    }

    void draw_sprite_part(const eng::Sprite& sprite, int frame, int left, int top, int width,
                          int height, double x, double y, const eng::SpriteDraw& how) override {
        const int f = wrap_frame(sprite, frame);
        if (f < 0) return;
        const eng::Pixels& px = sprite.frames[f];
        // Clipping the part keeps the visible pixels where they would have been.
        if (left < 0) {
            x -= left * how.xscale;
            width += left;
            left = 0;
        }
        if (top < 0) {
            y -= top * how.yscale;
            height += top;
            top = 0;
        }
        width = std::min(width, px.width - left);
        height = std::min(height, px.height - top);
        if (width <= 0 || height <= 0) return;
        draw_texture_part(sprite, f, {left, top, width, height}, x, y, 0, 0, how);
    }

    // ---- shapes --------------------------------------------------------------------------

    void draw_rect(double x1, double y1, double x2, double y2, eng::Color color, double alpha,
                   bool outline) override {
        const auto [l, t, w, h] = inclusive_box(x1, y1, x2, y2);
        set_color(color, alpha);
        if (!outline || w <= 2 || h <= 2) {
            fill({l, t, w, h});
            return;
        }
        // Four strips that never overlap, so a translucent outline has even corners.
        fill({l, t, w, 1});
        fill({l, t + h - 1, w, 1});
        fill({l, t + 1, 1, h - 2});
        fill({l + w - 1, t + 1, 1, h - 2});
    }

    void draw_round_rect(double x1, double y1, double x2, double y2, double radius,
                         eng::Color color, double alpha, bool outline) override {
        const auto [l, t, w, h] = inclusive_box(x1, y1, x2, y2);
        radius = std::clamp(radius, 0.0, std::min(w, h) / 2);
        if (radius < 0.5) {
            draw_rect(x1, y1, x2, y2, color, alpha, outline);
            return;
        }
        const SDL_Color c = sdl_color(color, alpha);
        const auto outer = round_rect_path(l, t, w, h, radius);
        std::vector<SDL_Vertex> verts;
        std::vector<int> idx;
        const int n = static_cast<int>(outer.size());
        if (!outline || w <= 2 || h <= 2) {
            verts.push_back(vertex(l + w / 2, t + h / 2, c));
            for (const auto& p : outer) verts.push_back(vertex(p.x, p.y, c));
            for (int i = 0; i < n; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
        } else {
            const auto inner = round_rect_path(l + 1, t + 1, w - 2, h - 2, radius - 1);
            for (int i = 0; i < n; ++i) {
                verts.push_back(vertex(outer[i].x, outer[i].y, c));
                verts.push_back(vertex(inner[i].x, inner[i].y, c));
            }
            for (int i = 0; i < n; ++i) {
                const int a = 2 * i, b = 2 * ((i + 1) % n);
                idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
            }
        }
        geometry(verts, idx);
    }

    void draw_line(double x1, double y1, double x2, double y2, double width, eng::Color color,
                   double alpha) override {
        // Pixel centres, so a line from (0, 0) to (4, 0) covers pixels 0 to 4.
        const double ax = x1 + 0.5, ay = y1 + 0.5, bx = x2 + 0.5, by = y2 + 0.5;
        double dx = bx - ax, dy = by - ay;
        const double len = std::hypot(dx, dy);
        if (len < 1e-9) {
            dx = 1;
            dy = 0;
        } else {
            dx /= len;
            dy /= len;
        }
        const double hw = std::max(width, 1.0) / 2;
        const double nx = -dy * hw, ny = dx * hw;   // across the line
        const double ex = dx * 0.5, ey = dy * 0.5;  // half a pixel past each end
        const SDL_Color c = sdl_color(color, alpha);
        std::vector<SDL_Vertex> v = {
            vertex(ax - ex + nx, ay - ey + ny, c), vertex(bx + ex + nx, by + ey + ny, c),
            vertex(bx + ex - nx, by + ey - ny, c), vertex(ax - ex - nx, ay - ey - ny, c)};
        geometry(v, {0, 1, 2, 0, 2, 3});
    }

    // ---- text ----------------------------------------------------------------------------

    void draw_text(double x, double y, std::string_view text,
                   const eng::TextStyle& style) override {
        const eng::Font* font = fonts_ ? fonts_->find(style.font) : nullptr;
        if (!font || font->glyphs.frames.empty()) return;
        const double xs = std::abs(style.xscale), ys = std::abs(style.yscale);
        const auto lines = eng::layout_text(*font, text, style.wrap_width);
        const int sep = style.line_sep >= 0 ? style.line_sep : font->line_height;
        const int total_h = static_cast<int>(lines.size()) * sep;
        double top = y;
        if (style.valign == eng::VAlign::middle) top -= (total_h / 2) * ys;
        if (style.valign == eng::VAlign::bottom) top -= total_h * ys;

        eng::SpriteDraw how;
        how.xscale = xs;
        how.yscale = ys;
        how.tint = style.color;
        how.alpha = style.alpha;
        const eng::Sprite& glyphs = font->glyphs;
        for (size_t li = 0; li < lines.size(); ++li) {
            const auto& line = lines[li];
            double pen = x;
            if (style.halign == eng::HAlign::center) pen -= (line.width / 2) * xs;
            if (style.halign == eng::HAlign::right) pen -= line.width * xs;
            const double ly = top + static_cast<double>(li) * sep * ys;
            for (char ch : line.text) {
                const auto c = static_cast<unsigned char>(ch);
                int gi = static_cast<int>(c) - font->first;
                if (gi < 0 || gi >= glyphs.frame_count()) gi = '?' - font->first;
                if (c != ' ' && gi >= 0 && gi < glyphs.frame_count()) {
                    const eng::Pixels& px = glyphs.frames[gi];
                    draw_texture_part(glyphs, gi, {0, 0, px.width, px.height}, pen, ly, 0, 0, how);
                }
                pen += font->advance_of(c) * xs;
            }
        }
    }

    void text_size(std::string_view text, const eng::TextStyle& style, int& w, int& h) override {
        w = h = 0;
        const eng::Font* font = fonts_ ? fonts_->find(style.font) : nullptr;
        if (!font) return;
        const auto lines = eng::layout_text(*font, text, style.wrap_width);
        int widest = 0;
        for (const auto& l : lines) widest = std::max(widest, l.width);
        const int sep = style.line_sep >= 0 ? style.line_sep : font->line_height;
        w = static_cast<int>(std::lround(widest * std::abs(style.xscale)));
        h = static_cast<int>(
            std::lround(static_cast<double>(lines.size()) * sep * std::abs(style.yscale)));
    }

    // ---- surfaces ------------------------------------------------------------------------

    eng::SurfaceId create_surface(int width, int height) override {
        if (width <= 0 || height <= 0) return 0;
        SDL_Texture* tex = make_target(width, height, SDL_BLENDMODE_BLEND);
        if (!tex) return 0;
        SDL_SetRenderTarget(r_, tex);
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
        SDL_RenderClear(r_);
        const eng::SurfaceId id = next_surface_++;
        Surface& made = surfaces_[id];
        made.tex = tex;
        made.w = width;
        made.h = height;
        apply_target();
        return id;
    }

    void free_surface(eng::SurfaceId id) override {
        auto it = surfaces_.find(id);
        if (it == surfaces_.end()) return;
        it->second.drop();
        surfaces_.erase(it);
        if (target_ == id) reset_target();
    }

    bool surface_exists(eng::SurfaceId id) const override { return surfaces_.count(id) != 0; }

    int surface_width(eng::SurfaceId id) const override {
        auto it = surfaces_.find(id);
        return it == surfaces_.end() ? 0 : it->second.w;
    }

    int surface_height(eng::SurfaceId id) const override {
        auto it = surfaces_.find(id);
        return it == surfaces_.end() ? 0 : it->second.h;
    }

    void set_target(eng::SurfaceId id) override {
        if (id != 0 && !surface_exists(id)) return;
        if (id != 0) {
            Surface& s = surfaces_[id];
            ensure_big(s);
            s.small_ok = false;  // drawn on: no longer only the room
        }
        target_ = id;
        apply_target();
    }

    void reset_target() override {
        target_ = 0;
        apply_target();
    }

    void clear_target(eng::Color color, double alpha) override {
        if (drawing_in_memory()) settle();
        SDL_SetRenderDrawColor(r_, color.r, color.g, color.b, to_byte(alpha));
        SDL_RenderClear(r_);
    }

    void draw_surface(eng::SurfaceId id, double x, double y, double xscale, double yscale,
                      double alpha) override {
        auto it = surfaces_.find(id);
        if (it == surfaces_.end() || id == target_ || xscale == 0 || yscale == 0) return;
        Surface& s = it->second;
        const double w = s.w * std::abs(xscale), h = s.h * std::abs(yscale);
        const SDL_FRect dst{static_cast<float>(x + off_x_ - (xscale < 0 ? w : 0)),
                            static_cast<float>(y + off_y_ - (yscale < 0 ? h : 0)),
                            static_cast<float>(w), static_cast<float>(h)};
        settle_under(dst, 0);
        const int flip =
            (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
        if (std::abs(xscale) * kRoomScale == 1 && std::abs(yscale) * kRoomScale == 1) {
            if (SDL_Texture* small = small_texture(s, flip)) {
                SDL_SetTextureAlphaMod(small, to_byte(alpha));
                SDL_RenderCopyF(r_, small, nullptr, &dst);
                return;
            }
        }
        ensure_big(s);
        SDL_SetTextureAlphaMod(s.tex, to_byte(alpha));
        SDL_RenderCopyExF(r_, s.tex, nullptr, &dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }

    void copy_app_surface(eng::SurfaceId dest, int x, int y) override {
        auto it = surfaces_.find(dest);
        if (it == surfaces_.end() || !room_) return;
        Surface& s = it->second;
        // Only the room pixels that land inside the surface, each as its whole block.
        auto first = [](int at) { return at >= 0 ? 0 : -at / kRoomScale; };
        auto last = [](int at, int size, int room) {  // one past
            return std::min(room, (size - at + kRoomScale - 1) / kRoomScale);
        };
        const int x0 = first(x), y0 = first(y);
        const int x1 = last(x, s.w, room_w_), y1 = last(y, s.h, room_h_);
        const SDL_Rect src{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        if (copy_small(s, src, x, y)) return;
        ensure_big(s);
        s.small_ok = false;
        SDL_SetRenderTarget(r_, s.tex);
        SDL_RenderSetScale(r_, 1, 1);
        SDL_RenderSetClipRect(r_, nullptr);
        // What the copy does not cover must not keep older pixels.
        if (x > 0 || y > 0 || x + room_w_ * kRoomScale < s.w || y + room_h_ * kRoomScale < s.h) {
            SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
            SDL_RenderClear(r_);
        }
        if (src.w > 0 && src.h > 0) {
            const SDL_Rect dst{x + x0 * kRoomScale, y + y0 * kRoomScale, src.w * kRoomScale,
                               src.h * kRoomScale};
            // The room blends as NONE: a copy of the scaled picture, not a mix.
            SDL_RenderCopy(r_, room_, &src, &dst);
        }
        apply_target();
    }

    int app_surface_width() const override { return (room_ ? room_w_ : view_.width) * kRoomScale; }
    int app_surface_height() const override {
        return (room_ ? room_h_ : view_.height) * kRoomScale;
    }

    bool sprite_from_surface(eng::SurfaceId id, int x, int y, int w, int h,
                             eng::Sprite& out) override {
        auto it = surfaces_.find(id);
        if (it == surfaces_.end()) return false;
        Surface& s = it->second;
        ensure_big(s);
        SDL_Rect want{x, y, w, h}, all{0, 0, s.w, s.h}, rect;
        if (!SDL_IntersectRect(&want, &all, &rect)) return false;
        eng::Pixels px;
        px.width = w;
        px.height = h;
        px.rgba.assign(static_cast<size_t>(w) * h, 0);
        std::vector<uint32_t> buf(static_cast<size_t>(rect.w) * rect.h);
        SDL_SetRenderTarget(r_, s.tex);
        // RGBA8888 packs a pixel as 0xRRGGBBAA, the same as Pixels.
        const bool ok =
            SDL_RenderReadPixels(r_, &rect, SDL_PIXELFORMAT_RGBA8888, buf.data(), rect.w * 4) == 0;
        apply_target();
        if (!ok) return false;
        for (int row = 0; row < rect.h; ++row)
            std::copy_n(
                buf.begin() + static_cast<ptrdiff_t>(row) * rect.w, rect.w,
                px.rgba.begin() + static_cast<ptrdiff_t>(rect.y - y + row) * w + (rect.x - x));
        forget_sprite(out);
        out.width = w;
        out.height = h;
        out.origin_x = out.origin_y = 0;
        out.bbox_left = out.bbox_top = 0;
        out.bbox_right = w;
        out.bbox_bottom = h;
        out.frames.clear();
        out.frames.push_back(std::move(px));
        out.masks.clear();
        return true;
    }

    bool save_sprite_png(const eng::Sprite& sprite, int frame, const std::string& path) override {
        if (frame < 0 || frame >= sprite.frame_count()) return false;
        return save_pixels_png(sprite.frames[static_cast<size_t>(frame)], path);
    }

    void lose_surfaces() override {
        for (auto& [id, s] : surfaces_) s.drop();
        surfaces_.clear();
        if (target_ != 0) reset_target();
    }

private:
    struct Surface {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        // While the surface holds only a copy of the room: the room pixels copied (copy_src,
        // placed from copy_x, copy_y on), so drawing it back at the room's size scales nothing.
        std::vector<uint32_t> copy;
        SDL_Rect copy_src{0, 0, 0, 0};
        int copy_x = 0, copy_y = 0;
        bool small_ok = false;
        SDL_Texture* small_tex = nullptr;
        int small_flip = -1;     // the mirroring baked into small_tex; -1 when it is stale
        bool big_stale = false;  // tex does not hold the room copy in `copy` yet
        void drop() {
            if (tex) SDL_DestroyTexture(tex);
            if (small_tex) SDL_DestroyTexture(small_tex);
            tex = small_tex = nullptr;
        }
    };
    // Uploaded frame; `data` notices when the sprite's pixels were replaced.
    struct FrameTextures {
        const uint32_t* data = nullptr;
        int w = 0, h = 0;
        SDL_Texture* normal = nullptr;
        int opaque = -1;  // 1 when every pixel of the frame is opaque; -1 until looked at
        SDL_Texture* white = nullptr;
        // Copies prepared at a whole drawn scale and mirroring, so drawing them is a plain copy.
        // Each form is made when first needed: SDL draws the texture, the memory picture
        // blends the pixels, and most copies only ever meet one of the two.
        struct Prepared {
            uint64_t key = 0;
            bool white = false, fx = false, fy = false;
            int sx = 1, sy = 1;
            uint32_t mod = 0xFFFFFFFFu;
            SDL_Texture* tex = nullptr;
            std::vector<uint32_t> px;       // blended here into the memory picture
            std::vector<uint8_t> same_row;  // 1 where a row of px repeats the one above
            int w = 0, h = 0;
        };
        std::vector<Prepared> prepared;
        void destroy() {
            opaque = -1;
            if (normal) SDL_DestroyTexture(normal);
            if (white) SDL_DestroyTexture(white);
            for (auto& p : prepared)
                if (p.tex) SDL_DestroyTexture(p.tex);
            normal = white = nullptr;
            prepared.clear();
        }
    };
    struct Box {
        double l, t, w, h;
    };
    /** Where a blend writes: the memory picture, or the room picture before its enlargement. */
    struct Canvas {
        uint8_t* pixels;
        int pitch, w, h;
    };

    static int SDLCALL watch(void* self, SDL_Event* e) {
        if (e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET)
            static_cast<Impl*>(self)->reset_pending_ = true;
        return 0;
    }

    SDL_Texture* make_target(int w, int h, SDL_BlendMode blend) {
        SDL_Texture* t = SDL_CreateTexture(r_, kFormat, SDL_TEXTUREACCESS_TARGET, w, h);
        if (t) SDL_SetTextureBlendMode(t, blend);
        return t;
    }

    void drop_textures() {
        for (auto& [key, ft] : frames_) ft.destroy();
        frames_.clear();
        for (auto& [id, s] : surfaces_) s.drop();
        surfaces_.clear();
        if (room_) SDL_DestroyTexture(room_);
        room_ = nullptr;
        for (auto*& s : screens_) {
            if (s) SDL_DestroyTexture(s);
            s = nullptr;
        }
        finished_ = -1;
    }

    void forget_sprite(const eng::Sprite& sprite) {
        auto it = frames_.lower_bound({&sprite, std::numeric_limits<int>::min()});
        while (it != frames_.end() && it->first.first == &sprite) {
            it->second.destroy();
            it = frames_.erase(it);
        }
    }

    /** Points the renderer at whatever the current layer or surface target is. */
    void apply_target() {
        off_x_ = off_y_ = 0;
        if (target_ != 0) {
            auto it = surfaces_.find(target_);
            if (it != surfaces_.end()) {
                SDL_SetRenderTarget(r_, it->second.tex);
                SDL_RenderSetScale(r_, 1, 1);
                SDL_RenderSetClipRect(r_, nullptr);
                return;
            }
            target_ = 0;
        }
        if (!in_frame_) {
            SDL_SetRenderTarget(r_, nullptr);
            SDL_RenderSetScale(r_, 1, 1);
            SDL_RenderSetClipRect(r_, nullptr);
        } else if (layer_ == eng::Layer::room) {
            SDL_SetRenderTarget(r_, room_);
            SDL_RenderSetScale(r_, 1, 1);
            SDL_RenderSetClipRect(r_, nullptr);
            off_x_ = -view_.x;
            off_y_ = -view_.y;
        } else {
            SDL_SetRenderTarget(r_, in_memory_ ? nullptr : screens_[current_]);
            SDL_RenderSetScale(r_, 1, 1);
            SDL_RenderSetClipRect(r_, nullptr);
        }
    }

    /** The room picture, drawn at its own size, is scaled once under the GUI. */
    void composite() {
        composited_ = true;
        if (!in_memory_ || !read_room()) {
            SDL_SetRenderTarget(r_, in_memory_ ? nullptr : screens_[current_]);
            SDL_RenderSetScale(r_, 1, 1);
            SDL_RenderSetClipRect(r_, nullptr);
            SDL_RenderCopy(r_, room_, nullptr, nullptr);
        }
        apply_target();
    }

    /**
     * When the window's own pixels have the memory picture's size and layout, the picture
     * is drawn straight into them and presenting copies nothing; otherwise it keeps its
     * own pixels. The window's pixels only change between frames (on a resize), and the
     * old ones are gone by then, so a switch forgets the finished frame.
     */
    void draw_on_window() {
        SDL_Surface* out = SDL_GetWindowSurface(window_);
        void* want = own_pixels_;
        if (out && same_layout(out) && out->w == memory_->w && out->h == memory_->h &&
            out->pitch == memory_->pitch)
            want = out->pixels;
        if (memory_->pixels == want) return;
        memory_->pixels = want;
        if (in_memory_) finished_ = -1;
    }

    static bool same_layout(const SDL_Surface* s) {
        const SDL_PixelFormat* f = s->format;
        return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000u && f->Gmask == 0xFF00u &&
               f->Bmask == 0xFFu && !SDL_MUSTLOCK(s);
    }

    /**
     * Puts the finished picture on the window's pixels, placed as picture_rect says, unless
     * it was drawn there; then shows them.
     */
    void present() {
        SDL_Surface* out = SDL_GetWindowSurface(window_);
        if (!out || finished_ < 0) return;
        if (in_memory_ && out->pixels == memory_->pixels) {
            SDL_RenderFlush(r_);
            SDL_UpdateWindowSurface(window_);
            return;
        }
        SDL_Surface* pic_src = memory_;
        SDL_Surface* read = nullptr;
        if (in_memory_) {
            SDL_RenderFlush(r_);
        } else {
            // a picture of another size than the memory one is read back from its target
            shown_px_.resize(static_cast<size_t>(gui_w_) * gui_h_);
            SDL_SetRenderTarget(r_, screens_[finished_]);
            const bool ok =
                SDL_RenderReadPixels(r_, nullptr, kFormat, shown_px_.data(), gui_w_ * 4) == 0;
            apply_target();
            if (!ok) return;
            read = SDL_CreateRGBSurfaceWithFormatFrom(shown_px_.data(), gui_w_, gui_h_, 32,
                                                      gui_w_ * 4, kFormat);
            if (!read) return;
            pic_src = read;
        }
        const SDL_Rect pic = picture_rect();
        // the bars around the picture
        const SDL_Rect bars[4] = {{0, 0, out->w, pic.y},
                                  {0, pic.y + pic.h, out->w, out->h - pic.y - pic.h},
                                  {0, pic.y, pic.x, pic.h},
                                  {pic.x + pic.w, pic.y, out->w - pic.x - pic.w, pic.h}};
        for (const SDL_Rect& b : bars)
            if (b.w > 0 && b.h > 0) SDL_FillRect(out, &b, SDL_MapRGB(out->format, 0, 0, 0));
        const int k = pic.w / gui_w_;
        if (same_layout(out) && k >= 1 && pic.w == gui_w_ * k && pic.h == gui_h_ * k) {
            enlarge(pic_src, out, pic.x, pic.y, k);
        } else {
            SDL_SetSurfaceBlendMode(pic_src, SDL_BLENDMODE_NONE);
            SDL_Rect to = pic;
            SDL_BlitScaled(pic_src, nullptr, out, &to);
        }
        if (read) SDL_FreeSurface(read);
        SDL_UpdateWindowSurface(window_);
    }

    /** Copies a 32-bit picture into a 32-bit surface of the same layout, k times enlarged. */
    static void enlarge(const SDL_Surface* from, SDL_Surface* to, int x, int y, int k) {
        const auto* src = static_cast<const uint8_t*>(from->pixels);
        auto* dst = static_cast<uint8_t*>(to->pixels);
        for (int row = 0; row < from->h; ++row) {
            const auto* in =
                reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(row) * from->pitch);
            uint8_t* first = dst + static_cast<ptrdiff_t>(y + row * k) * to->pitch + x * 4;
            if (k == 1) {
                std::memcpy(first, in, static_cast<size_t>(from->w) * 4);
                continue;
            }
            auto* o = reinterpret_cast<uint32_t*>(first);
            for (int i = 0; i < from->w; ++i, o += k)
                for (int j = 0; j < k; ++j) o[j] = in[i];
            for (int j = 1; j < k; ++j)
                std::memcpy(first + static_cast<ptrdiff_t>(j) * to->pitch, first,
                            static_cast<size_t>(from->w) * k * 4);
        }
    }

    /** Reads the finished room picture back; its enlargement waits for the GUI (settle). */
    bool read_room() {
        room_px_.resize(static_cast<size_t>(room_w_) * room_h_);
        SDL_SetRenderTarget(r_, room_);
        // Reading back also runs every queued drawing, so the memory is ours to write.
        if (SDL_RenderReadPixels(r_, nullptr, kFormat, room_px_.data(), room_w_ * 4) != 0)
            return false;
        row_enlarged_.assign(static_cast<size_t>(room_h_), 0);
        unexpanded_ = true;
        return true;
    }

    /**
     * GUI art drawn at whole multiples of the room's scale, on its pixel grid, is blended
     * into the room picture before it is enlarged: the same pixels, a ninth of the work.
     * Anything else that draws on or reads the memory picture first enlarges the rows under
     * it (settle_rows) or all of them (settle).
     */
    void settle() {
        if (!unexpanded_) return;
        settle_rows(0, room_h_);
        unexpanded_ = false;
    }

    /** Enlarges the room rows first to last - 1 that are not yet. */
    void settle_rows(int first, int last) {
        if (!unexpanded_) return;
        first = std::max(first, 0);
        last = std::min(last, room_h_);
        for (int y = first; y < last; ++y)
            if (!row_enlarged_[y]) {
                expand_row(y);
                row_enlarged_[y] = 1;
            }
    }

    /** Before SDL draws dst on the memory picture: the rows it may touch, a row to spare. */
    void settle_under(const SDL_FRect& dst, double angle) {
        if (!unexpanded_ || !drawing_in_memory()) return;
        if (angle != 0) {
            settle();
            return;
        }
        settle_memory_rows(dst.y - 1, dst.h + 2);
    }

    /** The room rows under memory rows top to top + height - 1. */
    void settle_memory_rows(double top, double height) {
        const int t = static_cast<int>(std::floor(top));
        const int b = static_cast<int>(std::ceil(top + height));
        settle_rows(floor_div(t, kRoomScale), floor_div(b + kRoomScale - 1, kRoomScale));
    }

    static int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

    /**
     * Without a window SDL's own scaling blit is the slowest step of a frame; a whole-number
     * enlargement done here gives the same pixels.
     */
    void expand_row(int y) {
        static_assert(kRoomScale == 3, "the enlargement below triples pixels");
        auto* base = static_cast<uint8_t*>(memory_->pixels);
        const uint32_t* from = room_px_.data() + static_cast<size_t>(y) * room_w_;
        auto* first = base + static_cast<ptrdiff_t>(y * kRoomScale) * memory_->pitch;
        auto* row = reinterpret_cast<uint32_t*>(first);
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= room_w_; x += 4, row += 12) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
            auto* o = reinterpret_cast<__m128i*>(row);
            _mm_storeu_si128(o, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 0, 0)));
            _mm_storeu_si128(o + 1, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 1, 1)));
            _mm_storeu_si128(o + 2, _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 2)));
        }
#endif
        for (; x < room_w_; ++x, row += kRoomScale) {
            const uint32_t v = from[x];
            for (int k = 0; k < kRoomScale; ++k) row[k] = v;
        }
        for (int k = 1; k < kRoomScale; ++k)
            std::memcpy(first + static_cast<ptrdiff_t>(k) * memory_->pitch, first,
                        static_cast<size_t>(gui_w_) * 4);
    }

    Canvas room_canvas() {
        return {reinterpret_cast<uint8_t*>(room_px_.data()), room_w_ * 4, room_w_, room_h_};
    }

    /**
     * A room copy into a surface whose sides are whole multiples of the room's scale is kept
     * as the room pixels it takes, and enlarged into the surface only when something needs
     * it there (ensure_big): a water strip drawn back at the room's size never does.
     */
    bool copy_small(Surface& s, SDL_Rect src, int x, int y) {
        constexpr int k = kRoomScale;
        if (s.w % k != 0 || s.h % k != 0) return false;
        // read apart first: a failed read leaves the surface's copy as it was
        big_part_.resize(static_cast<size_t>(src.w) * src.h);
        if (src.w > 0 && src.h > 0) {
            SDL_SetRenderTarget(r_, room_);
            const bool read =
                SDL_RenderReadPixels(r_, &src, kFormat, big_part_.data(), src.w * 4) == 0;
            apply_target();
            if (!read) return false;
        }
        s.copy.swap(big_part_);
        s.copy_src = src;
        s.copy_x = x;
        s.copy_y = y;
        s.small_ok = true;
        s.small_flip = -1;
        s.big_stale = true;
        return true;
    }

    /**
     * The surface's pixel (c, r) as the room copy makes it: the room pixel whose block covers
     * it, transparent outside the copy (a copy that leaves some of the surface uncovered
     * clears it first).
     */
    static uint32_t copied_pixel(const Surface& s, int c, int r) {
        const int px = floor_div(c - s.copy_x, kRoomScale) - s.copy_src.x;
        const int py = floor_div(r - s.copy_y, kRoomScale) - s.copy_src.y;
        if (px < 0 || py < 0 || px >= s.copy_src.w || py >= s.copy_src.h) return 0;
        return s.copy[static_cast<size_t>(py) * s.copy_src.w + px];
    }

    /** Puts a surface's room copy into the surface itself, enlarged, if it is not there. */
    void ensure_big(Surface& s) {
        if (!s.big_stale) return;
        s.big_stale = false;
        if (!s.small_ok) return;
        big_part_.resize(static_cast<size_t>(s.w) * s.h);
        for (int r = 0; r < s.h; ++r)
            for (int c = 0; c < s.w; ++c)
                big_part_[static_cast<size_t>(r) * s.w + c] = copied_pixel(s, c, r);
        SDL_UpdateTexture(s.tex, nullptr, big_part_.data(), s.w * 4);
    }

    /**
     * The surface shrunk to the room's size as SDL's nearest scaling does it (the middle
     * pixel of each block, which mirroring keeps in the middle), mirrored as asked; null
     * when the surface holds more than a room copy.
     */
    SDL_Texture* small_texture(Surface& s, int flip) {
        if (!s.small_ok) return nullptr;
        constexpr int k = kRoomScale;
        const int sw = s.w / k, sh = s.h / k;
        if (s.small_flip == flip && s.small_tex) return s.small_tex;
        if (!s.small_tex) {
            s.small_tex = SDL_CreateTexture(r_, kFormat, SDL_TEXTUREACCESS_STATIC, sw, sh);
            if (!s.small_tex) return nullptr;
            SDL_SetTextureBlendMode(s.small_tex, SDL_BLENDMODE_BLEND);
        }
        // which copied column and row each pixel takes, -1 outside the copy
        auto source = [&](int at, int origin, int first, int count) {
            const int p = floor_div(at * k + k / 2 - origin, k) - first;
            return p >= 0 && p < count ? p : -1;
        };
        columns_.resize(static_cast<size_t>(sw));
        for (int i = 0; i < sw; ++i)
            columns_[i] = source(flip & SDL_FLIP_HORIZONTAL ? sw - 1 - i : i, s.copy_x,
                                 s.copy_src.x, s.copy_src.w);
        big_part_.assign(static_cast<size_t>(sw) * sh, 0);
        for (int j = 0; j < sh; ++j) {
            const int row = source(flip & SDL_FLIP_VERTICAL ? sh - 1 - j : j, s.copy_y,
                                   s.copy_src.y, s.copy_src.h);
            if (row < 0) continue;
            const uint32_t* from = s.copy.data() + static_cast<size_t>(row) * s.copy_src.w;
            uint32_t* to = big_part_.data() + static_cast<size_t>(j) * sw;
            for (int i = 0; i < sw; ++i)
                if (columns_[i] >= 0) to[i] = from[columns_[i]];
        }
        SDL_UpdateTexture(s.small_tex, nullptr, big_part_.data(), sw * 4);
        s.small_flip = flip;
        return s.small_tex;
    }

    static int wrap_frame(const eng::Sprite& s, int frame) {
        const int n = s.frame_count();
        if (n == 0) return -1;
        frame %= n;
        return frame < 0 ? frame + n : frame;
    }

    FrameTextures* frame_entry(const eng::Sprite& sprite, int frame) {
        const eng::Pixels& px = sprite.frames[frame];
        if (px.width <= 0 || px.height <= 0 ||
            px.rgba.size() != static_cast<size_t>(px.width) * px.height)
            return nullptr;
        FrameTextures& ft = frames_[{&sprite, frame}];
        if (ft.data != px.rgba.data() || ft.w != px.width || ft.h != px.height) {
            ft.destroy();
            ft.data = px.rgba.data();
            ft.w = px.width;
            ft.h = px.height;
        }
        return &ft;
    }

    /**
     * The frame's pixels in the texture layout, scaled by whole numbers and mirrored as asked,
     * with the colour and alpha modulation (`mod`, 0xRRGGBBAA) multiplied in as SDL would.
     */
    static std::vector<uint32_t> bake(const eng::Pixels& px, bool white, int sx, int sy, bool fx,
                                      bool fy, uint32_t mod) {
        const uint32_t mr = mod >> 24, mg = (mod >> 16) & 0xFF, mb = (mod >> 8) & 0xFF,
                       ma = mod & 0xFF;
        const int w = px.width * sx, h = px.height * sy;
        std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            const int py = (fy ? h - 1 - y : y) / sy;
            for (int x = 0; x < w; ++x) {
                const int pxx = (fx ? w - 1 - x : x) / sx;
                uint32_t v = px.rgba[static_cast<size_t>(py) * px.width + pxx];  // 0xRRGGBBAA
                if (white) v |= 0xFFFFFF00u;
                if (mod != 0xFFFFFFFFu)
                    v = ((v >> 24) * mr / 255) << 24 | (((v >> 16) & 0xFF) * mg / 255) << 16 |
                        (((v >> 8) & 0xFF) * mb / 255) << 8 | (v & 0xFF) * ma / 255;
                argb[static_cast<size_t>(y) * w + x] = (v >> 8) | (v << 24);
            }
        }
        return argb;
    }

    SDL_Texture* texture_from(const std::vector<uint32_t>& argb, int w, int h) {
        SDL_Texture* tex = SDL_CreateTexture(r_, kFormat, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!tex) return nullptr;
        SDL_UpdateTexture(tex, nullptr, argb.data(), w * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        return tex;
    }

    /** The frame's texture; `opaque`, when asked, says whether every pixel of it is opaque. */
    SDL_Texture* frame_texture(const eng::Sprite& sprite, int frame, bool white,
                               bool* opaque = nullptr) {
        FrameTextures* ft = frame_entry(sprite, frame);
        if (!ft) return nullptr;
        if (opaque) {
            if (ft->opaque < 0) {
                const auto& px = sprite.frames[frame].rgba;  // 0xRRGGBBAA
                ft->opaque = std::all_of(px.begin(), px.end(),
                                         [](uint32_t v) { return (v & 0xFF) == 0xFF; });
            }
            *opaque = ft->opaque == 1;
        }
        SDL_Texture*& tex = white ? ft->white : ft->normal;
        if (!tex) {
            const eng::Pixels& px = sprite.frames[frame];
            tex =
                texture_from(bake(px, white, 1, 1, false, false, 0xFFFFFFFFu), px.width, px.height);
        }
        return tex;
    }

    static constexpr int kMaxWholeScale = 8;
    // Copies with a modulation baked in, per frame; a fade past this many uses SDL's modulation.
    static constexpr size_t kMaxBaked = 12;

    /**
     * A prepared copy; `mod` (0xRRGGBBAA) is baked in when it can be, else it comes back
     * untouched in `left` for SDL to apply (an unmodulated blit is SDL's fast one).
     */
    FrameTextures::Prepared* prepared_texture(const eng::Sprite& sprite, int frame, bool white,
                                              int sx, int sy, bool fx, bool fy, uint32_t mod,
                                              uint32_t& left) {
        FrameTextures* ft = frame_entry(sprite, frame);
        if (!ft) return nullptr;
        const uint64_t shape = (sx * 16 + sy) * 8 + (white ? 4 : 0) + (fx ? 2 : 0) + (fy ? 1 : 0);
        const uint64_t key = shape << 32 | mod;
        for (auto& p : ft->prepared)
            if (p.key == key) {
                left = 0xFFFFFFFFu;
                return &p;
            }
        if (ft->prepared.size() < kMaxBaked || mod == 0xFFFFFFFFu) {
            FrameTextures::Prepared p;
            p.key = key;
            p.white = white, p.fx = fx, p.fy = fy;
            p.sx = sx, p.sy = sy;
            p.mod = mod;
            p.w = sprite.frames[frame].width * sx;
            p.h = sprite.frames[frame].height * sy;
            ft->prepared.push_back(std::move(p));
            left = 0xFFFFFFFFu;
            return &ft->prepared.back();
        }
        FrameTextures::Prepared* base =
            prepared_texture(sprite, frame, white, sx, sy, fx, fy, 0xFFFFFFFFu, left);
        left = mod;
        return base;
    }

    static void bake_pixels(const eng::Pixels& frame, FrameTextures::Prepared& p) {
        if (!p.px.empty()) return;
        p.px = bake(frame, p.white, p.sx, p.sy, p.fx, p.fy, p.mod);
        p.same_row.assign(static_cast<size_t>(p.h), 0);
        for (int y = 1; y < p.h; ++y) {
            const uint32_t* row = p.px.data() + static_cast<size_t>(y) * p.w;
            p.same_row[y] = std::equal(row, row + p.w, row - p.w);
        }
    }

    SDL_Texture* prepared_tex(const eng::Pixels& frame, FrameTextures::Prepared& p) {
        if (!p.tex)
            p.tex = texture_from(
                p.px.empty() ? bake(frame, p.white, p.sx, p.sy, p.fx, p.fy, p.mod) : p.px, p.w,
                p.h);
        return p.tex;
    }

    /** True while drawing goes straight into the memory picture, unscaled. */
    bool drawing_in_memory() const {
        return in_memory_ && in_frame_ && composited_ && layer_ == eng::Layer::gui && target_ == 0;
    }

    Canvas memory_canvas() const {
        return {static_cast<uint8_t*>(memory_->pixels), memory_->pitch, memory_->w, memory_->h};
    }

    /** An unmodulated blended copy into the memory picture, as SDL's own blitter does it. */
    void blend_into_memory(const FrameTextures::Prepared& p, SDL_Rect part, float dx, float dy,
                           const Canvas& to) {
        SDL_RenderFlush(r_);  // what SDL still holds goes under this
        int x = static_cast<int>(dx), y = static_cast<int>(dy);
        if (x < 0) {
            part.x -= x;
            part.w += x;
            x = 0;
        }
        if (y < 0) {
            part.y -= y;
            part.h += y;
            y = 0;
        }
        part.w = std::min({part.w, to.w - x, p.w - part.x});
        part.h = std::min({part.h, to.h - y, p.h - part.y});
        if (part.w <= 0 || part.h <= 0) return;
        // An enlarged picture repeats its rows, and so does the enlarged room under it: a row
        // whose source and destination both repeat the previous ones comes out the same.
        below_.resize(static_cast<size_t>(part.w));
        const size_t row_bytes = static_cast<size_t>(part.w) * 4;
        uint32_t* last = nullptr;
        for (int row = 0; row < part.h; ++row) {
            const uint32_t* src = p.px.data() + static_cast<size_t>(part.y + row) * p.w + part.x;
            auto* dst = reinterpret_cast<uint32_t*>(to.pixels +
                                                    static_cast<ptrdiff_t>(y + row) * to.pitch) +
                        x;
            if (last && p.same_row[part.y + row] &&
                std::memcmp(dst, below_.data(), row_bytes) == 0) {
                std::memcpy(dst, last, row_bytes);
                last = dst;
                continue;
            }
            std::memcpy(below_.data(), dst, row_bytes);
            blend_row(src, dst, part.w);
            last = dst;
        }
    }

#if defined(__SSE2__)
    // The low 32 bits of each lane's product, as the scalar mix wraps them.
    static __m128i mul_low32(__m128i a, __m128i b) {
        const __m128i even = _mm_mul_epu32(a, b);
        const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a, 32), _mm_srli_epi64(b, 32));
        return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                                  _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
    }

    /** Four pixels of blend_row's mix at once, with the same arithmetic. */
    static void blend_four(const uint32_t* src, uint32_t* dst) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
        const __m128i clear = _mm_cmpeq_epi32(a, zero), solid = _mm_cmpeq_epi32(a, full);
        const int clear_bits = _mm_movemask_epi8(clear), solid_bits = _mm_movemask_epi8(solid);
        if (clear_bits == 0xFFFF) return;
        auto* at = reinterpret_cast<__m128i*>(dst);
        const __m128i d = _mm_loadu_si128(at);
        if ((clear_bits | solid_bits) == 0xFFFF) {
            _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(solid, s), _mm_and_si128(clear, d)));
            return;
        }
        const __m128i rb = _mm_set1_epi32(0xff00ff), g = _mm_set1_epi32(0xff00);
        const __m128i d1 = _mm_and_si128(d, rb), d2 = _mm_and_si128(d, g);
        const __m128i m1 = _mm_and_si128(
            _mm_add_epi32(d1,
                          _mm_srli_epi32(mul_low32(_mm_sub_epi32(_mm_and_si128(s, rb), d1), a), 8)),
            rb);
        const __m128i m2 = _mm_and_si128(
            _mm_add_epi32(d2,
                          _mm_srli_epi32(mul_low32(_mm_sub_epi32(_mm_and_si128(s, g), d2), a), 8)),
            g);
        // both factors are below 256, so the 16-bit product is whole
        const __m128i da = _mm_add_epi32(
            a, _mm_srli_epi32(_mm_mullo_epi16(_mm_srli_epi32(d, 24), _mm_xor_si128(a, full)), 8));
        __m128i out = _mm_or_si128(_mm_or_si128(m1, m2), _mm_slli_epi32(da, 24));
        out = _mm_or_si128(_mm_and_si128(solid, s), _mm_andnot_si128(solid, out));
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        _mm_storeu_si128(at, out);
    }
#endif

    static void blend_row(const uint32_t* src, uint32_t* dst, int n) {
        int i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= n; i += 4) blend_four(src + i, dst + i);
#endif
        // neighbours often repeat both pixels: the last result serves again
        uint32_t last_s = 0, last_d = 0, last_out = 0;
        for (; i < n; ++i) {
            const uint32_t s = src[i], alpha = s >> 24;
            if (alpha == 0) continue;
            if (alpha == 255) {
                dst[i] = s;
                continue;
            }
            const uint32_t d = dst[i];
            if (s == last_s && d == last_d) {
                dst[i] = last_out;
                continue;
            }
            uint32_t d1 = d & 0xff00ff, d2 = d & 0xff00;
            d1 = (d1 + (((s & 0xff00ff) - d1) * alpha >> 8)) & 0xff00ff;
            d2 = (d2 + (((s & 0xff00) - d2) * alpha >> 8)) & 0xff00;
            const uint32_t da = alpha + ((d >> 24) * (alpha ^ 0xFF) >> 8);
            last_s = s;
            last_d = d;
            last_out = d1 | d2 | da << 24;
            dst[i] = last_out;
        }
    }

    /** A blended fill of the memory picture, with SDL's own arithmetic. */
    void fill_memory(SDL_Rect r, SDL_Color c, const Canvas& to) {
        SDL_RenderFlush(r_);
        SDL_Rect all{0, 0, to.w, to.h};
        if (!SDL_IntersectRect(&r, &all, &r)) return;
        // Each byte v becomes (255 - a) * v / 255 + c * a / 255, two bytes of a pixel at a time
        // (blue and red, then green and alpha), the division by 255 done exactly.
        const uint32_t a = c.a, inva = 255 - a;
        const uint32_t add_br = (c.b * a / 255) | (c.r * a / 255) << 16;
        const uint32_t add_ga = (c.g * a / 255) | a << 16;
        auto scale = [inva](uint32_t two) {
            const uint32_t x = two * inva;
            return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        };
        uint8_t* base = to.pixels;
        for (int row = 0; row < r.h; ++row) {
            auto* dst =
                reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(r.y + row) * to.pitch) +
                r.x;
            int i = 0;
#if defined(__SSE2__)
            // four pixels at a time, a byte in each 16-bit lane, the same arithmetic
            const __m128i k = _mm_set1_epi16(static_cast<short>(inva)), one = _mm_set1_epi16(1);
            const __m128i add =
                _mm_setr_epi16(static_cast<short>(add_br & 0xFF), static_cast<short>(add_ga & 0xFF),
                               static_cast<short>(add_br >> 16), static_cast<short>(add_ga >> 16),
                               static_cast<short>(add_br & 0xFF), static_cast<short>(add_ga & 0xFF),
                               static_cast<short>(add_br >> 16), static_cast<short>(add_ga >> 16));
            auto lanes = [&](__m128i x) {
                x = _mm_mullo_epi16(x, k);
                x = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
                return _mm_add_epi16(x, add);
            };
            const __m128i zero = _mm_setzero_si128();
            for (; i + 4 <= r.w; i += 4) {
                auto* at = reinterpret_cast<__m128i*>(dst + i);
                const __m128i p = _mm_loadu_si128(at);
                _mm_storeu_si128(at, _mm_packus_epi16(lanes(_mm_unpacklo_epi8(p, zero)),
                                                      lanes(_mm_unpackhi_epi8(p, zero))));
            }
#endif
            for (; i < r.w; ++i) {
                const uint32_t d = dst[i];
                dst[i] = (scale(d & 0x00FF00FFu) + add_br) |
                         (scale((d >> 8) & 0x00FF00FFu) + add_ga) << 8;
            }
        }
    }

    static int whole_scale(double s) {
        const long n = std::lround(s);
        return n >= 1 && n <= kMaxWholeScale && std::abs(s - static_cast<double>(n)) < 1e-9
                   ? static_cast<int>(n)
                   : 0;
    }

    /**
     * Draws src of a frame so that the point (ox, oy) of src lands on (x, y); scale mirrors
     * and angle turns around that point.
     */
    void draw_texture_part(const eng::Sprite& sprite, int frame, SDL_Rect src, double x, double y,
                           double ox, double oy, const eng::SpriteDraw& how) {
        if (how.xscale == 0 || how.yscale == 0) return;
        const double sx = std::abs(how.xscale), sy = std::abs(how.yscale);
        const int wsx = whole_scale(sx), wsy = whole_scale(sy);
        const bool fx = how.xscale < 0, fy = how.yscale < 0;
        // Scaled or mirrored blits are the slow ones; a prepared copy makes them plain copies.
        const eng::Color tint = how.white ? eng::colors::white : how.tint;
        const Uint8 alpha = to_byte(how.alpha * how.tint.a / 255.0);
        if (alpha == 0) return;  // nothing would show
        const uint32_t mod =
            uint32_t{tint.r} << 24 | uint32_t{tint.g} << 16 | uint32_t{tint.b} << 8 | alpha;
        const bool plain =
            how.angle == 0 && wsx && wsy && (wsx > 1 || wsy > 1 || fx || fy || mod != 0xFFFFFFFFu);
        uint32_t left = mod;
        FrameTextures::Prepared* prep =
            plain ? prepared_texture(sprite, frame, how.white, wsx, wsy, fx, fy, mod, left)
                  : nullptr;
        if (plain && !prep) return;
        const double cx = (how.xscale < 0 ? src.w - ox : ox) * sx;
        const double cy = (how.yscale < 0 ? src.h - oy : oy) * sy;
        const SDL_FRect dst{static_cast<float>(x + off_x_ - cx),
                            static_cast<float>(y + off_y_ - cy), static_cast<float>(src.w * sx),
                            static_cast<float>(src.h * sy)};
        const SDL_FPoint centre{static_cast<float>(cx), static_cast<float>(cy)};
        const int flip =
            (how.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (how.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
        if (plain) {
            const int fw = sprite.frames[frame].width, fh = sprite.frames[frame].height;
            const SDL_Rect part{(fx ? fw - src.x - src.w : src.x) * wsx,
                                (fy ? fh - src.y - src.h : src.y) * wsy, src.w * wsx, src.h * wsy};
            if (left == 0xFFFFFFFFu && drawing_in_memory()) {
                if (blend_into_room(sprite, frame, how.white, wsx, wsy, fx, fy, mod, part, dst))
                    return;
                // the room copy may have grown the list `prep` points into
                prep = prepared_texture(sprite, frame, how.white, wsx, wsy, fx, fy, mod, left);
                if (!prep || left != 0xFFFFFFFFu) return;
                settle_memory_rows(dst.y, part.h);
                bake_pixels(sprite.frames[frame], *prep);
                blend_into_memory(*prep, part, dst.x, dst.y, memory_canvas());
                return;
            }
            settle_under(dst, 0);
            SDL_Texture* tex = prepared_tex(sprite.frames[frame], *prep);
            if (!tex) return;
            modulate(tex, left);
            SDL_RenderCopyF(r_, tex, &part, &dst);
            return;
        }
        settle_under(dst, how.angle);
        // An opaque frame drawn as it is mixes to its own pixels: SDL copies it without mixing.
        const bool as_it_is =
            how.angle == 0 && left == 0xFFFFFFFFu && wsx == 1 && wsy == 1 && !fx && !fy;
        bool opaque = false;
        SDL_Texture* tex = frame_texture(sprite, frame, how.white, as_it_is ? &opaque : nullptr);
        if (!tex) return;
        modulate(tex, left);
        const bool copy = as_it_is && opaque;
        SDL_SetTextureBlendMode(tex, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // The room's angles turn counter-clockwise; SDL turns clockwise.
        SDL_RenderCopyExF(r_, tex, &src, &dst, -how.angle, &centre,
                          static_cast<SDL_RendererFlip>(flip));
    }

    /**
     * A GUI blit on the room's pixel grid, at a multiple of its scale, blended into the room
     * picture where it is not yet enlarged and into the memory picture where it is; false
     * when it is not such a blit.
     */
    bool blend_into_room(const eng::Sprite& sprite, int frame, bool white, int sx, int sy, bool fx,
                         bool fy, uint32_t mod, SDL_Rect part, SDL_FRect dst) {
        constexpr int k = kRoomScale;
        if (!unexpanded_ || sx % k != 0 || sy % k != 0) return false;
        if (dst.x != std::floor(dst.x) || dst.y != std::floor(dst.y)) return false;
        const int x = static_cast<int>(dst.x), y = static_cast<int>(dst.y);
        if (x % k != 0 || y % k != 0) return false;
        uint32_t left = mod;
        FrameTextures::Prepared* small =
            prepared_texture(sprite, frame, white, sx / k, sy / k, fx, fy, mod, left);
        if (!small || left != 0xFFFFFFFFu) return false;
        bake_pixels(sprite.frames[frame], *small);
        // made before the small copy, so found without growing the list under `small`
        FrameTextures::Prepared* big_p =
            prepared_texture(sprite, frame, white, sx, sy, fx, fy, mod, left);
        if (!big_p || left != 0xFFFFFFFFu) return false;
        FrameTextures::Prepared& big = *big_p;
        // rows in runs that are all enlarged or all not yet
        const int rows = part.h / k;
        int i = std::max(0, -y / k);
        const int end = std::min(rows, room_h_ - y / k);
        while (i < end) {
            const bool enlarged = row_enlarged_[y / k + i] != 0;
            int j = i + 1;
            while (j < end && (row_enlarged_[y / k + j] != 0) == enlarged) ++j;
            if (enlarged) {
                bake_pixels(sprite.frames[frame], big);
                blend_into_memory(big, {part.x, part.y + i * k, part.w, (j - i) * k},
                                  static_cast<float>(x), static_cast<float>(y + i * k),
                                  memory_canvas());
            } else {
                blend_into_memory(*small, {part.x / k, part.y / k + i, part.w / k, j - i},
                                  static_cast<float>(x / k), static_cast<float>(y / k + i),
                                  room_canvas());
            }
            i = j;
        }
        return true;
    }

    static void modulate(SDL_Texture* tex, uint32_t mod) {
        SDL_SetTextureColorMod(tex, mod >> 24, (mod >> 16) & 0xFF, (mod >> 8) & 0xFF);
        SDL_SetTextureAlphaMod(tex, mod & 0xFF);
    }

    Box inclusive_box(double x1, double y1, double x2, double y2) const {
        const double l = std::min(x1, x2), r = std::max(x1, x2) + 1;
        const double t = std::min(y1, y2), b = std::max(y1, y2) + 1;
        return {l, t, r - l, b - t};
    }

    void set_color(eng::Color c, double alpha) {
        const SDL_Color s = sdl_color(c, alpha);
        SDL_SetRenderDrawColor(r_, s.r, s.g, s.b, s.a);
    }

    void fill(Box b) {
        Uint8 a = 0;
        SDL_GetRenderDrawColor(r_, nullptr, nullptr, nullptr, &a);
        if (a == 0) return;  // nothing would show
        const SDL_FRect rect{static_cast<float>(b.l + off_x_), static_cast<float>(b.t + off_y_),
                             static_cast<float>(b.w), static_cast<float>(b.h)};
        if (drawing_in_memory()) {
            SDL_Color c;
            SDL_GetRenderDrawColor(r_, &c.r, &c.g, &c.b, &c.a);
            // SDL's software fill takes the rectangle's whole pixels the same way
            const SDL_Rect whole{static_cast<int>(rect.x), static_cast<int>(rect.y),
                                 static_cast<int>(rect.w), static_cast<int>(rect.h)};
            constexpr int k = kRoomScale;
            const bool on_grid = whole.x % k == 0 && whole.y % k == 0 && whole.w % k == 0 &&
                                 whole.h % k == 0 && whole.x >= 0 && whole.y >= 0;
            if (on_grid && unexpanded_ &&
                std::none_of(row_enlarged_.begin(), row_enlarged_.end(),
                             [](uint8_t e) { return e != 0; })) {
                fill_memory({whole.x / k, whole.y / k, whole.w / k, whole.h / k}, c, room_canvas());
                return;
            }
            settle_memory_rows(whole.y, whole.h);
            fill_memory(whole, c, memory_canvas());
            return;
        }
        // SDL mixes an opaque colour to itself pixel by pixel; its plain fill gives the same.
        if (a == 255) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(r_, &rect);
        if (a == 255) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    }

    SDL_Vertex vertex(double x, double y, SDL_Color c) const {
        return {{static_cast<float>(x + off_x_), static_cast<float>(y + off_y_)}, c, {0, 0}};
    }

    void geometry(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
        if (drawing_in_memory()) settle();
        SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
    }

    /** Outline of a rounded box, clockwise from the top-left arc; same point count for any radius.
     */
    static std::vector<SDL_FPoint> round_rect_path(double l, double t, double w, double h,
                                                   double r) {
        constexpr int kSteps = 8;
        r = std::max(r, 0.0);
        const double cx[4] = {l + r, l + w - r, l + w - r, l + r};
        const double cy[4] = {t + r, t + r, t + h - r, t + h - r};
        std::vector<SDL_FPoint> pts;
        pts.reserve(4 * (kSteps + 1));
        for (int corner = 0; corner < 4; ++corner) {
            const double start = std::numbers::pi * (1.0 + corner * 0.5);
            for (int i = 0; i <= kSteps; ++i) {
                const double a = start + (std::numbers::pi / 2) * i / kSteps;
                pts.push_back({static_cast<float>(cx[corner] + r * std::cos(a)),
                               static_cast<float>(cy[corner] + r * std::sin(a))});
            }
        }
        return pts;
    }

    SDL_Window* window_;
    SDL_Renderer* r_;
    SDL_Surface* memory_;
    void* own_pixels_;  // the memory picture's own pixels, while it is not on the window's
    eng::View view_;
    SDL_Texture* room_ = nullptr;  // the room layer at one pixel per room pixel
    int room_w_ = 0, room_h_ = 0;
    // One being drawn, one finished; only kept when a screenshot may be asked for.
    SDL_Texture* screens_[2] = {nullptr, nullptr};
    bool in_memory_ = false;          // the GUI layer is the memory picture itself
    std::vector<uint32_t> room_px_;   // the room read back for its enlargement in memory
    std::vector<uint32_t> shown_px_;  // a picture read back for the window
    std::vector<uint32_t> below_;     // a destination row as it was before a blend
    std::vector<uint32_t> big_part_;  // a surface's pixels on their way
    std::vector<int> columns_;        // a shrink's source columns
    int current_ = 0, finished_ = -1;
    int gui_w_ = 0, gui_h_ = 0;
    bool in_frame_ = false, composited_ = false;
    bool unexpanded_ = false;            // room_px_ holds the frame, GUI and all, not all enlarged
    std::vector<uint8_t> row_enlarged_;  // per room row, while unexpanded_
    eng::Layer layer_ = eng::Layer::room;
    eng::SurfaceId target_ = 0, next_surface_ = 1;
    double off_x_ = 0, off_y_ = 0;
    std::map<eng::SurfaceId, Surface> surfaces_;
    std::map<std::pair<const eng::Sprite*, int>, FrameTextures> frames_;
    std::atomic<bool> reset_pending_{false};
};

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::create_window(int view_w, int view_h,
                                                        const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // The window's own pixels, not a texture of a GL renderer standing in for them: where GL
    // rasterizes in software, putting one picture through it costs more than drawing it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         view_w * kRoomScale, view_h * kRoomScale, SDL_WINDOW_RESIZABLE);
    if (!window) {
        std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open window: " + err);
    }
    // The frame is drawn in memory as headless, then copied once onto the window.
    SDL_Surface* memory =
        SDL_CreateRGBSurfaceWithFormat(0, view_w * kRoomScale, view_h * kRoomScale, 32, kFormat);
    SDL_Renderer* r = memory ? SDL_CreateSoftwareRenderer(memory) : nullptr;
    if (!r) {
        std::string err = SDL_GetError();
        if (memory) SDL_FreeSurface(memory);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot create renderer: " + err);
    }
    return std::make_unique<Impl>(window, r, memory, view_w, view_h);
}

std::unique_ptr<SdlRenderer> SdlRenderer::create_headless(int view_w, int view_h) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_Surface* memory =
        SDL_CreateRGBSurfaceWithFormat(0, view_w * kRoomScale, view_h * kRoomScale, 32, kFormat);
    if (!memory) throw std::runtime_error(std::string("headless surface: ") + SDL_GetError());
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(memory);
    if (!r) {
        SDL_FreeSurface(memory);
        throw std::runtime_error(std::string("software renderer: ") + SDL_GetError());
    }
    return std::make_unique<Impl>(nullptr, r, memory, view_w, view_h);
}

}  // namespace plat
