/*
 * Draws a water column in two passes, the flat body first and the animated surface later.
 */
#include "game/level/water/watter.h"

#include "engine/core/game.h"

namespace {

constexpr eng::Color body_colour{41, 174, 255, 255};
constexpr double body_depth = 64;  // pixels below the water line the body reaches

}  // namespace

void watter::on_create() {
    if (!sprite) set_sprite("spr_watter");
    image_speed = 0.1;
    depth -= 1;
}

void watter::on_draw() {
    // Starts one pixel below the water line: with y at 100 the body runs from 101 to 164.
    game().renderer().draw_rect(x, y + 1, x + 15, y + body_depth, body_colour, 1, false);
}

void watter::on_draw_end() {
    draw_self();
}
