/*
 * Starts a part marked as a boss with active 0, and draws it white from the shared flash counter.
 */
#include "game/bosses/framework/boss_part.h"

#include "game/bosses/framework/boss_fight.h"
#include "game/pause_freeze.h"

void boss_part::on_create() {
    is_boss = 1;
    active = 0;
}

void boss_part::on_step() {
    game::pause_freeze(*this);
}

void boss_part::draw_part() {
    game::boss::draw_part(*this, sprite, frame(), x, y, image_xscale, game::boss::flashing());
}
