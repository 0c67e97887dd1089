#include "game/bosses/wheel/boss_wheal_fire.h"

#include "game/bosses/framework/boss_fight.h"

namespace {
// Drawn white for 20 frames; it is first drawn in the frame after the one it appears in.
constexpr int glow_frames = 20 + 1;
constexpr int burn_frames = 200;
}  // namespace

void boss_wheal_fire::on_create() {
    is_boss = 0;
    set_sprite("spr_wheal_fire");
    depth -= 1;
    glow = 1;
    alarm[glow_end] = glow_frames;
    alarm[burn_out] = burn_frames;
}

void boss_wheal_fire::on_alarm(int n) {
    if (n == glow_end) glow = 0;
    if (n == burn_out) destroy();
}

void boss_wheal_fire::on_draw_end() {
    game::boss::draw_part(*this, sprite, frame(), x, y, image_xscale, glow == 1);
}

void boss_wheal_fire::fields(eng::FieldVisitor& v) {
    trap_spine::fields(v);
    v("glow", glow);
}
