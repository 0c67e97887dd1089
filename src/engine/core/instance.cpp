/*
 * Carries out what object kinds share: leaving the game, and showing the current sprite. Both work
 * through the game_ back pointer, which leads to the collision grid, physics and renderer. Drawing
 * runs from on_draw() to draw_self(), which drops a sprite outside the view and otherwise passes
 * its frame and image_ fields to the renderer. destroy() detaches the instance but leaves the
 * object itself in memory.
 */
#include "engine/core/instance.h"

#include <cmath>

#include "engine/collision/collision.h"
#include "engine/core/checked_cast.h"
#include "engine/core/game.h"
#include "engine/core/registry.h"
#include "engine/render/renderer.h"
#include "engine/sprite/sprite.h"

namespace eng {

Services& Instance::services() const {
    return game_->services();
}

Instance::~Instance() = default;

void Instance::on_draw() {
    draw_self();
}

const std::string& Instance::kind_name() const {
    return kind_->name;
}

// An instance with no kind set belongs to no family.
bool Instance::is_a(const KindInfo& family) const {
    return kind_ && kind_->is_a(family);
}

void Instance::destroy() {
    if (dead_) return;
    // Set before on_destroy() runs, so a destroy() call from inside that hook returns at once.
    dead_ = true;
    game_->any_dead_ = true;
    // Makes the answers kept by Game::first() stale, since one may point here.
    ++game_->roster_;
    game_->collision().remove(*this);
    on_destroy();
    // Released after the hook, which can therefore still use body.
    if (body) {
        game_->physics().destroy_body(body);
        body = nullptr;
    }
}

void Instance::set_sprite(const std::string& name) {
    // image_index is kept; frame() wraps it to the new sprite's count.
    sprite = &game_->sprites().get(name);
}

int Instance::frame() const {
    if (!sprite || sprite->frame_count() == 0) return 0;
    const int n = sprite->frame_count();
    // fmod is exact, so a huge index still lands on its frame; NaN and infinities show the first
    const int f = checked_cast<int>(std::fmod(std::floor(image_index), n), 0);
    // fmod keeps the sign: with 4 frames, index -0.25 floors to -1 and becomes frame 3.
    return f < 0 ? f + n : f;
}

void Instance::draw_self() {
    draw_self(false);
}

bool Instance::sprite_in_view() const {
    if (!sprite) return false;
    const View& v = game_->view();
    Box b = bbox_of_drawing();
    // Strict comparisons, so a box just touching the view's edge counts as visible.
    return !(b.right < v.x || b.left > v.x + v.width || b.bottom < v.y || b.top > v.y + v.height);
}

void Instance::draw_self(bool white) {
    // Off-view sprites cost nothing to skip and the view is what the room layer shows.
    if (!sprite_in_view()) return;
    SpriteDraw how;
    how.xscale = image_xscale;
    how.yscale = image_yscale;
    how.angle = image_angle;
    how.tint = image_blend;
    how.alpha = image_alpha;
    how.white = white;
    game_->renderer().draw_sprite(*sprite, frame(), x, y, how);
}

Box Instance::bbox() const {
    return instance_box(*this);
}

// Needs a non-null sprite; sprite_in_view() checks that first.
Box Instance::bbox_of_drawing() const {
    // the whole frame around the origin, scaled, with room for any rotation
    double sx = std::abs(image_xscale), sy = std::abs(image_yscale);
    double w = sprite->width * sx, h = sprite->height * sy;
    // The frame's diagonal reaches its farthest corner at any angle, provided the origin lies
    // within the frame.
    double r = image_angle == 0 ? 0 : std::hypot(w, h);
    if (r > 0) return Box{x - r, y - r, x + r, y + r};
    // A negative scale mirrors around the origin: width 32, origin 8, scale -1 at x 100 spans 76
    // to 108, not 92 to 124.
    double left =
        image_xscale >= 0 ? x - sprite->origin_x * sx : x - (sprite->width - sprite->origin_x) * sx;
    double top = image_yscale >= 0 ? y - sprite->origin_y * sy
                                   : y - (sprite->height - sprite->origin_y) * sy;
    return Box{left, top, left + w, top + h};
}

}  // namespace eng
