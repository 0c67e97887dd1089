#include "game/bosses/wheel/boss_wheal_bullet.h"

#include <cmath>

#include "engine/core/game.h"
#include "game/bosses/framework/boss_fight.h"
#include "game/bosses/wheel/boss_wheal_fire.h"
#include "game/bosses/wheel/wheel_body.h"
#include "game/globals.h"
#include "game/level/block.h"
#include "game/level/physics_categories.h"
#include "game/level/water/splash.h"
#include "game/pause_freeze.h"
#include "game/player/char_.h"

namespace {

constexpr double radius = 3;
constexpr int patch_depth = -99;

boss_wheal_bullet_ex* burst(eng::Instance& ball, double px, double py, int depth) {
    auto* ex = ball.game().create<boss_wheal_bullet_ex>(px, py);
    ex->depth = depth;
    ex->image_xscale = ball.image_xscale;
    return ex;
}

}  // namespace

void boss_wheal_bullet::on_create() {
    set_sprite("spr_wheal_bullet");
    if (global.sfx == 1) game().audio().play_sound("s_boss_build_canon", 50, false);
    // It meets nothing: its own tests burst it, so it flies on until its centre is in a tile.
    body = wheel_tuning::make_disc(*this, radius, 0, wheel_tuning::fireball_mass_kg,
                                   game::cat::shell, 0, 0);
}

void boss_wheal_bullet::on_step() {
    if (game::pause_freeze(*this)) return;
    if (game::boss::remove_if_out_of_room(*this)) return;

    if (block* tile = collision_point<block>(x, y, false, true)) {
        destroy();
        burst(*this, x, y, 105);
        // The tile's own top against the fireball: a floor tile always burns.
        if (std::fabs(tile->y - y) < patch_reach) {
            auto* patch = game().create<boss_wheal_fire>(tile->x, tile->y);
            patch->depth += patch_depth;  // its creation has already moved it one step in front
        }
        return;
    }

    char_* player = game::find_player(game());
    if (player && player->hit == 0 && place_meeting<char_>(x, y)) {
        destroy();
        burst(*this, x + image_xscale, y, -100);
        game::boss::shot_hits_player(*player, *this);
        return;
    }

    game::splash_if_in_water(*this);
}

void boss_wheal_bullet_ex::on_create() {
    set_sprite("spr_wheal_bullet_ex");
    image_index = 0;
    if (global.sfx == 1) game().audio().play_sound("s_boss_fireball_explo", 50, false);
}

void boss_wheal_bullet_ex::on_animation_end() {
    destroy();
}
