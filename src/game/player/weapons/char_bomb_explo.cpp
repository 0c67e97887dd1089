/*
 * Starts the blast's sheet with its sound if global.sfx is 1, then on each step either deactivates
 * the instance during a pause or sets its depth again.
 */
#include "game/player/weapons/char_bomb_explo.h"

#include "engine/core/game.h"
#include "game/globals.h"

namespace {
constexpr int blast_depth = 101;
constexpr int blast_sound_priority = 50;
}  // namespace

void char_bomb_explo::on_create() {
    set_sprite("spr_char_bomb_explo");
    image_index = 1;
    image_speed = 1;
    depth = blast_depth;
    if (global.sfx == 1)
        game().audio().play_sound("s_char_boom_explo", blast_sound_priority, false);
}

void char_bomb_explo::on_step() {
    if (global.c_gamepause == 1) {
        game().deactivate(*this);
        return;
    }
    depth = blast_depth;
}
