#pragma once
#include <memory>
#include <string>

#include "engine/render/renderer.h"

namespace plat {

/**
 * The SDL2 renderer. It draws with SDL's software renderer into a picture in memory,
 * with or without a window; a window gets one copy of each finished picture. The room
 * is drawn at one pixel per room pixel and scaled once into the picture (the
 * application surface is that picture at three times the view); the GUI layer (three
 * times the view) goes over it.
 */
class SdlRenderer : public eng::Renderer {
public:
    /** A resizable window of three times the view, letterboxed with integer scaling. */
    static std::unique_ptr<SdlRenderer> create_window(int view_w, int view_h,
                                                      const std::string& title);
    /** No window: everything is drawn into a memory surface. */
    static std::unique_ptr<SdlRenderer> create_headless(int view_w, int view_h);
    ~SdlRenderer() override;

    /** Maps window pixels (mouse, touch) to GUI-layer pixels; false outside the picture. */
    virtual bool window_to_gui(int wx, int wy, double& gx, double& gy) const = 0;
    /** Bytes the drawing holds: textures, targets and pictures, with their copies in memory. */
    virtual size_t data_bytes() const = 0;
    /** True when a window exists. */
    virtual bool has_window() const = 0;
    /**
     * Called by the event pump on SDL_RENDER_TARGETS_RESET or SDL_RENDER_DEVICE_RESET:
     * drops every surface and uploaded texture (they are made again when next used).
     */
    virtual void on_device_reset() = 0;
};

/** Writes RGBA pixels (0xRRGGBBAA) as a PNG file; false when it cannot. */
bool save_pixels_png(const eng::Pixels& pixels, const std::string& path);

}  // namespace plat
