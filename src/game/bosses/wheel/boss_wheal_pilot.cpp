/*
 * Makes a small physics disc, pushes it upward once and then leaves its path to the physics. The
 * object ends by its alarm or by leaving the room, whichever comes first.
 */
#include "game/bosses/wheel/boss_wheal_pilot.h"

#include "engine/core/game.h"
#include "game/bosses/framework/boss_fight.h"
#include "game/bosses/wheel/wheel_body.h"
#include "game/level/physics_categories.h"
#include "game/pause_freeze.h"

namespace {
constexpr int life_frames = 100;
constexpr double toss_force = 700;
constexpr double radius = 5;
}  // namespace

void boss_wheal_pilot::on_create() {
    set_sprite("spr_wheal_pilot");
    alarm[gone] = life_frames;
    body = wheel_tuning::make_disc(*this, radius, radius, wheel_tuning::pilot_mass_kg,
                                   game::cat::effect, game::cat::ground, 0.8);
    // The push happens once: 700 for one step is an impulse of 700 / 60, which on 2 kg gives about
    // 5.8 metres per second, upward because y grows downward.
    if (body) body->apply_force(x, y, 0, -toss_force);
}

void boss_wheal_pilot::on_step() {
    if (game::pause_freeze(*this)) return;
    game::boss::remove_if_out_of_room(*this);
}

void boss_wheal_pilot::on_alarm(int n) {
    if (n == gone) destroy();
}

void boss_wheal_pilot::on_draw() {
    game::boss::draw_part(*this, sprite, frame(), x, y, image_xscale, game::boss::flashing());
}
