/*
 * Waits unseen until a living soldier inside the room touches its vertical line, then creates one
 * ufo and goes.
 */
#include "game/enemies/ufo/obj_ufo_trap.h"

#include "engine/core/game.h"
#include "game/enemies/ufo/obj_ufo.h"
#include "game/player/char_.h"

void obj_ufo_trap::on_create() {
    set_sprite("spr_ufo_trap");
    image_speed = 0;
    visible = false;
}

double obj_ufo_trap::line_x() const {
    // With a view 400 px wide and side -1, the line stands 200 px left of x.
    return x + params().side * game().view().width / 2.0;
}

void obj_ufo_trap::on_step() {
    const double lx = line_x();
    char_* p = collision_line<char_>(lx, y, lx, y + line_length, false, true);
    if (!p || !game::ufo_may_target(*p)) return;
    if (obj_ufo* ufo = game().create<obj_ufo>(x, y)) {
        // Replaces the leftward default that on_create gave it.
        ufo->speed = params().side;
        ufo->image_xscale = params().side;
    }
    destroy();
}
