/*
 * Starts the burst's sheet at its first frame and plays the bang if global.sfx is 1.
 */
#include "game/enemies/obj_dog_die_effect.h"

#include "engine/core/game.h"
#include "game/globals.h"

void obj_dog_die_effect::on_create() {
    set_sprite("sprite_dog_die_effect");
    image_index = 0;
    if (global.sfx == 1) game().audio().play_sound("s_obj_explo", 50, false);
}
