#include "game/level/water/watter1.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/level/block.h"

namespace {

constexpr double default_height = 64;
constexpr double flush_floor_height = 48;  // a floor level with the line itself
constexpr double floor_search_top = 16;
constexpr double floor_search_bottom = 48;
constexpr int room_scale = 3;  // the frame holds the view at three times its size
constexpr double opacity = 0.3;

}  // namespace

double watter1::height_over_floor(double strip_y, std::optional<double> floor_y) {
    if (!floor_y) return default_height;
    double h = *floor_y - strip_y;
    if (h == 0) return flush_floor_height;
    // A floor tile whose origin is not its top can lie above the line or far
    // below it; the mirror never reaches outside the strip's own depth.
    return std::clamp(h, 1.0, default_height);
}

void watter1::on_create() {
    if (!sprite) set_sprite("spr_watter1");
    active = 1;
    my_surface = 0;
    measure();
}

void watter1::on_room_start() {
    measure();
}

void watter1::measure() {
    maxwidth = 16 * std::fabs(image_xscale);
    // Several tiles can cross the search line; the one nearest the water is the floor.
    std::optional<double> floor;
    for (eng::Instance* tile :
         game().collision().line_all(x + 8, y + floor_search_top, x + 8, y + floor_search_bottom,
                                     game().registry().of<block>(), false, this))
        if (!floor || tile->y < *floor) floor = tile->y;
    maxheight = height_over_floor(y, floor);
}

void watter1::on_step() {
    const eng::View& v = game().view();
    const eng::Box b = bbox();
    active = (b.right < v.x || b.left > v.x + v.width) ? 0 : 1;
}

void watter1::on_draw_end() {
    eng::Renderer& r = game().renderer();
    if (active != 1 || global.water_shadow != 1) {
        free_picture();
        return;
    }
    const int w = static_cast<int>(std::lround(maxwidth * room_scale));
    const int h = static_cast<int>(std::lround(maxheight * room_scale));
    if (my_surface != 0 && r.surface_exists(my_surface) &&
        (r.surface_width(my_surface) != w || r.surface_height(my_surface) != h))
        free_picture();
    if (my_surface == 0 || !r.surface_exists(my_surface)) {
        my_surface = r.create_surface(w, h);
        if (my_surface == 0) return;  // the platform has no room for it this frame
    }
    const eng::View& v = game().view();
    // A strip flipped in the editor reaches left of its origin; mirror what lies over it.
    const double strip_left = bbox().left;
    const int left = static_cast<int>(std::lround((strip_left - v.x) * room_scale));
    const int top = static_cast<int>(std::lround((y - maxheight - v.y) * room_scale));
    // The copy clears what lies outside the frame, so no older pixels stay there.
    r.copy_app_surface(my_surface, -left, -top);
    r.draw_surface(my_surface, strip_left, y + maxheight + 1, 1.0 / room_scale, -1.0 / room_scale,
                   opacity);
}

void watter1::on_destroy() {
    free_picture();
}

void watter1::free_picture() {
    if (my_surface != 0 && game().renderer().surface_exists(my_surface))
        game().renderer().free_surface(my_surface);
    my_surface = 0;
}

void watter1::fields(eng::FieldVisitor& v) {
    v("maxheight", maxheight)("maxwidth", maxwidth)("active", active)("my_surface", my_surface);
}
