#include "game/player/weapons/muzzles.h"

#include "engine/core/game.h"
#include "game/globals.h"

namespace {
constexpr int shot_depth = -99;
}  // namespace

void gun_muzzle::on_create() {
    set_sprite("spr_" + kind_name());
    image_index = 0;
    image_speed = 1;
}

void gun_muzzle::on_step() {
    // A flash held over a pause fires its bullet when play goes on.
    if (global.c_gamepause == 1) {
        game().deactivate(*this);
        return;
    }
    ++age;
    const Params& p = params();
    if (age == 1) {
        eng::Instance* shot = game().create(p.bullet, x, y + p.bullet_drop);
        shot->image_xscale = image_xscale;
        shot->depth = shot_depth;
    }
    // It joined the frame after its creation, so it is drawn from its first step on.
    if (age > p.shown_steps) destroy();
}
