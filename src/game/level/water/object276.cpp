/*
 * Sets up a piece of scenery, keeping any sprite it already has.
 */
#include "game/level/water/object276.h"

void object276::on_create() {
    if (!sprite) set_sprite("spr_object276");
    depth += 1;
}
