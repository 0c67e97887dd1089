/*
 * Lowers enemy hp once, through an alarm set at creation, and deactivates itself when a step finds
 * the game paused.
 */
#include "game/enemies/obj_hp.h"

#include "engine/core/game.h"
#include "game/enemies/obj_dog.h"
#include "game/globals.h"

void obj_hp::on_create() {
    visible = false;
    alarm[0] = 1;
}

void obj_hp::on_step() {
    if (global.c_gamepause == 1) game().deactivate(*this);
}

void obj_hp::on_alarm(int n) {
    if (n != 0) return;
    for (obj_dog* enemy : game().all<obj_dog>()) enemy->hp -= amount();
}
