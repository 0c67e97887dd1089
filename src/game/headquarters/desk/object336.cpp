/*
 * Copies look to the picture index each step, so changes show.
 */
#include "game/headquarters/desk/object336.h"

void object336::on_create() {
    depth = 300;
    set_sprite("spr_hq_prop");
    image_speed = 0;
}

void object336::on_step() {
    image_index = look;
}
