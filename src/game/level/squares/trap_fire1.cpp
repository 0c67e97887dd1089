/*
 * Sets the fire's sprite and depth, and redraws it at draw end.
 */
#include "game/level/squares/trap_fire1.h"

void trap_fire1::on_create() {
    is_boss = 0;
    set_sprite("spr_trap_fire1");
    depth -= 1;
}

void trap_fire1::on_draw_end() {
    draw_self();
}
