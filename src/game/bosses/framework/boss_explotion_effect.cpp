/*
 * Shows one puff: creation restarts its picture and plays the bang when sfx is 1, and the end of
 * the animation destroys it.
 */
#include "game/bosses/framework/boss_explotion_effect.h"

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/pause_freeze.h"

void boss_explotion_effect::on_create() {
    set_sprite("spr_boss_explotion_effect");
    image_index = 0;
    if (global.sfx == 1) game().audio().play_sound("s_char_boom_explo", 51, false);
}

void boss_explotion_effect::on_step() {
    game::pause_freeze(*this);
}

void boss_explotion_effect::on_animation_end() {
    destroy();
}
