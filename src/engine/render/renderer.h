#pragma once
#include <string>
#include <string_view>

#include "engine/core/types.h"
#include "engine/render/font.h"
#include "engine/sprite/sprite.h"

namespace eng {

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

struct SpriteDraw {
    double xscale = 1, yscale = 1;
    double angle = 0;  // degrees, counter-clockwise like the room's y-up convention of the art
    Color tint = colors::white;
    double alpha = 1;
    bool white = false;  // solid white silhouette (hit flash)
};

struct TextStyle {
    std::string font = "font0";
    Color color = colors::white;
    double alpha = 1;
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
    double xscale = 1, yscale = 1;
    int line_sep = -1;    // pixels between lines; -1 uses the font's height
    int wrap_width = -1;  // break lines wider than this; -1 only breaks at '\n'
};

/** Off-screen surface id; 0 is never a surface. */
using SurfaceId = int;

/** Where drawing goes; switched by the frame, not by game code. */
enum class Layer { room, gui };

/**
 * Every drawing the game does. Coordinates are room pixels on the room layer
 * (the view offset is applied here) and GUI pixels on the GUI layer, unless a
 * surface is the target, whose coordinates are its own pixels.
 */
class Renderer {
public:
    virtual ~Renderer() = default;

    /** The fonts draw_text looks up by name; set once by the game before drawing. */
    void set_fonts(const FontBank* fonts) { fonts_ = fonts; }
    const FontBank* fonts() const { return fonts_; }

    /** Called once per frame before any draw event; sizes follow the view. */
    virtual void begin_frame(const View& view, int gui_width, int gui_height, Color clear) = 0;
    /** Selects the layer that the following calls draw on. */
    virtual void set_layer(Layer layer) = 0;
    /** Called once per frame after the GUI layer; presents on a window. */
    virtual void end_frame() = 0;

    virtual void draw_sprite(const Sprite& sprite, int frame, double x, double y,
                             const SpriteDraw& how) = 0;
    /** Draws part of a frame (left, top, width, height in frame pixels) with its top-left at x, y.
     */
    virtual void draw_sprite_part(const Sprite& sprite, int frame, int left, int top, int width,
                                  int height, double x, double y, const SpriteDraw& how) = 0;
    virtual void draw_rect(double x1, double y1, double x2, double y2, Color color, double alpha,
                           bool outline) = 0;
    virtual void draw_round_rect(double x1, double y1, double x2, double y2, double radius,
                                 Color color, double alpha, bool outline) = 0;
    virtual void draw_line(double x1, double y1, double x2, double y2, double width, Color color,
                           double alpha) = 0;
    virtual void draw_text(double x, double y, std::string_view text, const TextStyle& style) = 0;
    /** Width and height in font pixels of text as draw_text would lay it out. */
    virtual void text_size(std::string_view text, const TextStyle& style, int& w, int& h) = 0;

    // Off-screen surfaces. A surface can be lost (device reset); its owner checks
    // surface_exists and makes it again.
    virtual SurfaceId create_surface(int width, int height) = 0;
    virtual void free_surface(SurfaceId id) = 0;
    virtual bool surface_exists(SurfaceId id) const = 0;
    virtual int surface_width(SurfaceId id) const = 0;
    virtual int surface_height(SurfaceId id) const = 0;
    /** Redirects drawing into the surface until reset_target; 0 clears with transparent. */
    virtual void set_target(SurfaceId id) = 0;
    virtual void reset_target() = 0;
    virtual void clear_target(Color color, double alpha) = 0;
    virtual void draw_surface(SurfaceId id, double x, double y, double xscale, double yscale,
                              double alpha) = 0;
    /**
     * Copies the application surface (the room drawing scaled to three times the view) into
     * a surface with its top-left at x, y; what the copy leaves uncovered becomes transparent.
     */
    virtual void copy_app_surface(SurfaceId dest, int x, int y) = 0;
    virtual int app_surface_width() const = 0;
    virtual int app_surface_height() const = 0;
    /** Makes a sprite from a region of a surface (one frame, origin top-left). */
    virtual bool sprite_from_surface(SurfaceId id, int x, int y, int w, int h, Sprite& out) = 0;
    /** Saves one frame of a sprite (its own pixels, unscaled) as a PNG file. */
    virtual bool save_sprite_png(const Sprite& sprite, int frame, const std::string& path) = 0;
    /** Drops every surface, as a device reset does. */
    virtual void lose_surfaces() = 0;

    /** Saves the last finished frame (room and GUI, window size) as PNG. */
    virtual bool save_screenshot(const std::string& path) = 0;

protected:
    const FontBank* fonts_ = nullptr;
};

}  // namespace eng
