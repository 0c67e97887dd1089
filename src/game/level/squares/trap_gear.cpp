/*
 * Slides a gear by changing x directly, with its signed speed taken from its kind's row and
 * reversed at stop markers one pixel ahead.
 */
#include "game/level/squares/trap_gear.h"
#include "engine/core/game.h"

#include "game/level/block.h"

void trap_gear::on_create() {
    is_boss = 0;
    set_sprite("spr_trap_gear");
    depth = 101;
    speed = kind().variant<Params>().speed;
}

void trap_gear::on_step() {
    if (pause_freeze()) return;
    // Boxes are open on the right: the pixel column just outside is b.right itself.
    const eng::Box b = bbox();
    const double top = b.top, bottom = b.bottom - 1;
    // The sign test lets a gear that has just turned leave the marker it still touches.
    if (speed < 0 &&
        collision_line<trap_stop_block>(b.left - 1, top, b.left - 1, bottom, false, true))
        speed = -speed;
    if (speed > 0 && collision_line<trap_stop_block>(b.right, top, b.right, bottom, false, true))
        speed = -speed;
    x += speed;
}

void trap_gear::fields(eng::FieldVisitor& v) {
    trap_spine::fields(v);
    v("speed", speed);
}
