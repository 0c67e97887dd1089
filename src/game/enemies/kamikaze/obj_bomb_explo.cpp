/*
 * Plays a blast once, with its bang; each unpaused step sets depth to 101, replacing whatever
 * depth its creator gave it.
 */
#include "game/enemies/kamikaze/obj_bomb_explo.h"

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/inside_view.h"
#include "game/pause_freeze.h"

void obj_bomb_explo::on_create() {
    set_sprite("sprite_bomb_explo");
    image_index = 0;
    if (global.sfx == 1 && game::inside_view(game(), x, y))
        game().audio().play_sound("s_char_boom_explo", 50, false);
}

void obj_bomb_explo::on_step() {
    if (game::pause_freeze(*this)) return;
    depth = depth_drawn;
}
