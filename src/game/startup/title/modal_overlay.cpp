/*
 * Holds what the panels share: keeping a picture of the screen, freezing the other instances,
 * owning touch keys and drawing at GUI scale. A panel records the screen first and freezes it
 * second, then adds its keys; close() undoes this by removing the keys, waking the instances and
 * destroying the panel. The picture exists in two forms, a list of sprites drawn in the room and
 * an optional surface copy drawn on the GUI layer.
 */
#include "game/startup/title/modal_overlay.h"

#include <algorithm>

#include "engine/core/game.h"
#include "game/globals.h"

namespace game {

ModalOverlay::~ModalOverlay() {
    // only a panel that opened in a game ever holds a surface
    if (snapshot != 0) game().renderer().free_surface(snapshot);
}

// Covers a panel destroyed without close(). After close() the list is already empty and this does
// nothing.
void ModalOverlay::on_destroy() {
    delete_keys();
}

void ModalOverlay::remember(const eng::Instance& i, bool first_frame) {
    // draw_backdrop dereferences the sprite unchecked and relies on this test. Only the pointer is
    // kept, so the sprite must outlive the panel.
    if (!i.sprite || !i.visible || i.sprite->frame_count() == 0) return;
    Still s;
    s.sprite = i.sprite;
    s.frame = first_frame ? 0 : i.frame();
    s.x = i.x;
    s.y = i.y;
    s.xscale = i.image_xscale;
    s.yscale = i.image_yscale;
    s.angle = i.image_angle;
    s.alpha = i.image_alpha;
    s.depth = i.depth;
    // larger depths behind, as the room draws them
    auto at = std::upper_bound(backdrop.begin(), backdrop.end(), s.depth,
                               [](int d, const Still& o) { return d > o.depth; });
    // The list stays sorted by falling depth, and equal depths keep the order they were remembered
    // in. With 10, 5 in the list, a 7 goes between them and another 5 goes last.
    backdrop.insert(at, s);
}

void ModalOverlay::remember_screen() {
    for (eng::Instance* i : game().all())
        if (i != this && i->active()) remember(*i, false);
}

void ModalOverlay::take_snapshot() {
    eng::Renderer& r = game().renderer();
    // Frees the earlier copy first, so taking a new one does not leak a surface.
    if (snapshot != 0 && r.surface_exists(snapshot)) r.free_surface(snapshot);
    snapshot = r.create_surface(r.app_surface_width(), r.app_surface_height());
    if (snapshot != 0) r.copy_app_surface(snapshot, 0, 0);
}

void ModalOverlay::freeze_others() {
    game().deactivate_all_except(this);
    // the screen behind is frozen now, so the panel must show in this frame already
    game().join_this_frame(*this);
}

void ModalOverlay::add_key(double x, double y, double w, double h, int code) {
    // The input call takes two corners, hence x + w and y + h.
    touch_keys.push_back(game().input().add_virtual_key(x, y, x + w, y + h, code));
}

void ModalOverlay::delete_keys() {
    for (int id : touch_keys) game().input().delete_virtual_key(id);
    touch_keys.clear();
}

void ModalOverlay::close() {
    delete_keys();
    game().activate_all();
    destroy();
}

void ModalOverlay::draw_backdrop() const {
    eng::Renderer& r = game().renderer();
    for (const Still& s : backdrop) {
        eng::SpriteDraw how;
        how.xscale = s.xscale;
        how.yscale = s.yscale;
        how.angle = s.angle;
        how.alpha = s.alpha;
        r.draw_sprite(*s.sprite, s.frame, s.x, s.y, how);
    }
}

void ModalOverlay::draw_snapshot() {
    eng::Renderer& r = game().renderer();
    // A lost copy is taken again; the room then shows the backdrop, so it looks the same.
    if (snapshot == 0 || !r.surface_exists(snapshot)) take_snapshot();
    // The new copy can fail as well; the GUI layer then goes without it for this frame.
    if (snapshot == 0 || !r.surface_exists(snapshot)) return;
    int sw = r.surface_width(snapshot), sh = r.surface_height(snapshot);
    // Stretches the copy to the GUI layer: a surface 1728 wide on a GUI 864 wide is drawn at 0.5.
    double xs = sw > 0 ? static_cast<double>(game().gui_width()) / sw : 1;
    double ys = sh > 0 ? static_cast<double>(game().gui_height()) / sh : 1;
    r.draw_surface(snapshot, 0, 0, xs, ys, 1);
}

void ModalOverlay::draw_shade() const {
    game().renderer().draw_rect(0, 0, 3.0 * global.width, 3.0 * global.heigh, eng::colors::black,
                                shade_alpha, false);
}

void ModalOverlay::draw_scaled(const char* sprite, int frame, double gx, double gy) const {
    eng::SpriteDraw how;
    how.xscale = how.yscale = 3;
    game().renderer().draw_sprite(game().sprites().get(sprite), frame, gx, gy, how);
}

void ModalOverlay::click() const {
    if (global.sfx == 1) game().audio().play_sound("s_char_menu_click", 50, false);
}

}  // namespace game
