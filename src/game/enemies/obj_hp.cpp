#include "game/enemies/obj_hp.h"

#include "engine/core/game.h"
#include "game/enemies/obj_dog.h"
#include "game/globals.h"

namespace game {

void HpMarker::on_create() {
    visible = false;
    alarm[0] = 1;
}

void HpMarker::on_step() {
    if (global.c_gamepause == 1) game().deactivate(*this);
}

void HpMarker::on_alarm(int n) {
    if (n != 0) return;
    for (obj_dog* enemy : game().all<obj_dog>()) enemy->hp -= amount();
}

}  // namespace game
