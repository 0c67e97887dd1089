#pragma once
#include <vector>

#include "engine/core/instance.h"
#include "engine/render/renderer.h"

namespace game {

/**
 * A panel that opens over a frozen screen: every other instance is deactivated
 * while it is open, the GUI layer is darkened and the panel draws on top at
 * three times its size. Its touch keys are held by handle, so a panel that hands
 * over to another one with keys of the same codes never deletes the new keys.
 */
class ModalOverlay : public eng::Instance {
public:
    ~ModalOverlay() override;
    /** Called when the panel is destroyed: its keys go with it. */
    void on_destroy() override;
    /** Called in the room draw pass: the frozen pictures of the screen's objects. */
    void on_draw() override { draw_backdrop(); }
    void fields(eng::FieldVisitor& v) override {
        v("touch_keys", touch_keys)("snapshot", snapshot);
    }

    /** A screen object as it looked when the panel opened, drawn in the room while open. */
    struct Still {
        const eng::Sprite* sprite = nullptr;
        int frame = 0;
        double x = 0, y = 0, xscale = 1, yscale = 1, angle = 0, alpha = 1;
        int depth = 0;
    };
    std::vector<Still> backdrop;  // back to front
    std::vector<int> touch_keys;  // this panel's own virtual keys
    eng::SurfaceId snapshot = 0;  // copy of the screen, or 0

    /** The opacity of the black over the whole GUI layer. */
    static constexpr double shade_alpha = 0.7;

protected:
    /** Remembers how i looks now (frame 0 when first_frame); objects without a sprite are skipped.
     */
    void remember(const eng::Instance& i, bool first_frame);
    /** Remembers every visible object with a sprite, as it looks. */
    void remember_screen();
    /** Copies the rendered screen into a surface of the panel's own. */
    void take_snapshot();
    /** Deactivates every other instance; the panel draws from this frame on. */
    void freeze_others();
    /** A touch key of width w and height h at (x, y), GUI pixels. */
    void add_key(double x, double y, double w, double h, int code);
    void delete_keys();
    /** Its keys gone, every instance active again, the panel gone. */
    void close();

    void draw_backdrop() const;
    /** The copy at (0, 0) of the GUI layer, copied again first if the surface was lost. */
    void draw_snapshot();
    void draw_shade() const;
    /** A sprite of the panel at three times its size, GUI pixels. */
    void draw_scaled(const char* sprite, int frame, double gx, double gy) const;
    /** The menu click, only while sound is on. */
    void click() const;
};

}  // namespace game
