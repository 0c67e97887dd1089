/*
 * Shows a boss bullet's burst, with the pause freeze applied each step.
 */
#include "game/bosses/framework/boss_bullet3.h"

#include "game/pause_freeze.h"

void boss_bullet3::on_create() {
    set_sprite("spr_boss_bullet3");
    image_index = 0;
}

void boss_bullet3::on_step() {
    game::pause_freeze(*this);
}
