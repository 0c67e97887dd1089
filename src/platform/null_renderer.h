/*
 * Offers the renderer interface without a screen: draw calls become Call entries that are read
 * back through calls(). set_layer changes state that later entries copy, so its order among the
 * draw calls matters. Entries do not carry the render target, so drawing into a surface looks the
 * same in the log as drawing to the screen.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace plat {

/**
 * Draws nothing but keeps a log of the calls (kind, layer, position, what), so
 * engine tests can check draw order without pixels. Surfaces are bookkeeping only.
 */
class NullRenderer : public eng::Renderer {
public:
    // Entries stand in the order the calls were made. white comes last with a default, so calls
    // that have no such flag can leave it out.
    struct Call {
        std::string what;  // "sprite:NAME:FRAME", "rect", "line", "text:TEXT", "surface"
        eng::Layer layer;
        double x, y;
        bool white = false;  // sprites drawn in the solid-white flash
    };
    // This refers to the live log, which begin_frame and clear_calls empty; copy it to compare
    // frames.
    const std::vector<Call>& calls() const { return calls_; }
    void clear_calls() { calls_.clear(); }

    void begin_frame(const eng::View& view, int gui_width, int gui_height,
                     eng::Color clear) override;
    void set_layer(eng::Layer layer) override { layer_ = layer; }
    // The log stays readable after the frame ends, until the next begin_frame.
    void end_frame() override {}
    void draw_sprite(const eng::Sprite& sprite, int frame, double x, double y,
                     const eng::SpriteDraw& how) override;
    void draw_sprite_part(const eng::Sprite& sprite, int frame, int left, int top, int width,
                          int height, double x, double y, const eng::SpriteDraw& how) override;
    void draw_rect(double x1, double y1, double x2, double y2, eng::Color color, double alpha,
                   bool outline) override;
    void draw_round_rect(double x1, double y1, double x2, double y2, double radius,
                         eng::Color color, double alpha, bool outline) override;
    void draw_line(double x1, double y1, double x2, double y2, double width, eng::Color color,
                   double alpha) override;
    void draw_text(double x, double y, std::string_view text, const eng::TextStyle& style) override;
    void text_size(std::string_view text, const eng::TextStyle& style, int& w, int& h) override;
    eng::SurfaceId create_surface(int width, int height) override;
    void free_surface(eng::SurfaceId id) override;
    bool surface_exists(eng::SurfaceId id) const override;
    int surface_width(eng::SurfaceId id) const override;
    int surface_height(eng::SurfaceId id) const override;
    void set_target(eng::SurfaceId id) override { target_ = id; }
    void reset_target() override { target_ = 0; }
    void clear_target(eng::Color, double) override {}
    void draw_surface(eng::SurfaceId id, double x, double y, double xscale, double yscale,
                      double alpha) override;
    void copy_app_surface(eng::SurfaceId, int, int) override {}
    // Three times the view given to begin_frame: a view 320 wide reports 960.
    int app_surface_width() const override { return view_.width * 3; }
    int app_surface_height() const override { return view_.height * 3; }
    bool sprite_from_surface(eng::SurfaceId id, int x, int y, int w, int h,
                             eng::Sprite& out) override;
    /** Writes the frame's pixels for real, so callers can find their file. */
    bool save_sprite_png(const eng::Sprite& sprite, int frame, const std::string& path) override;
    // Makes every existing id unknown, so callers can exercise their recreate path. next_ is not
    // reset, so old ids stay invalid.
    void lose_surfaces() override { surfaces_.clear(); }
    // There is no picture to save, so this reports failure and writes no file.
    bool save_screenshot(const std::string&) override { return false; }

private:
    struct Surf {
        eng::SurfaceId id;
        int w, h;
    };
    std::vector<Call> calls_;
    std::vector<Surf> surfaces_;
    // Surface ids start at 1, which leaves 0 free to mean that no surface is the target.
    eng::SurfaceId next_ = 1, target_ = 0;
    eng::Layer layer_ = eng::Layer::room;
    eng::View view_;
};

}  // namespace plat
