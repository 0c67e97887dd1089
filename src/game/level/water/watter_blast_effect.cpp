/*
 * Shows a splash once, with its sound when global.sfx is 1, then destroys itself.
 */
#include "game/level/water/watter_blast_effect.h"

#include "engine/core/game.h"
#include "game/globals.h"

void watter_blast_effect::on_create() {
    set_sprite("spr_watter_blast_effect");
    if (global.sfx == 1) game().audio().play_sound("s_watter_blash", 49, false);
}

void watter_blast_effect::on_animation_end() {
    destroy();
}
