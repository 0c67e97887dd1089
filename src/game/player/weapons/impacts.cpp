/*
 * Sets up an impact's sheet and optional sound from its kind, then deactivates it while paused; a
 * null sound in the row keeps it silent.
 */
#include "game/player/weapons/impacts.h"

#include "engine/core/game.h"
#include "game/globals.h"

namespace {
constexpr int impact_sound_priority = 51;
}  // namespace

void gun_impact::on_create() {
    set_sprite("spr_" + kind_name());
    image_index = 0;
    image_speed = 1;
    if (const char* s = kind().variant<Params>().sound; s && global.sfx == 1)
        game().audio().play_sound(s, impact_sound_priority, false);
}

void gun_impact::on_step() {
    if (global.c_gamepause == 1) game().deactivate(*this);
}
