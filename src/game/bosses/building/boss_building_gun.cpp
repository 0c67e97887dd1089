/*
 * Keeps the gun's cycle in its current sheet, yset and shotactive. on_step() picks a height
 * through aim(), slides there and starts the first shot sheet; on_animation_end() then fires at
 * the end of each shot sheet and goes back to the rest sheet. From the aim until the rest is over,
 * shotactive holds off a new aim.
 */
#include "game/bosses/building/boss_building_gun.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game.h"
#include "game/bosses/building/boss_building_1.h"
#include "game/bosses/building/building_shots.h"
#include "game/bosses/framework/boss_fight.h"
#include "game/globals.h"
#include "game/level/block.h"
#include "game/pause_freeze.h"
#include "game/player/char_.h"

namespace {
constexpr const char* rest_sheet = "spr_fired_hold";
constexpr const char* first_shot_sheet = "spr_fired_left";
constexpr const char* second_shot_sheet = "spr_fired_right";
}  // namespace

void boss_building_gun::on_create() {
    boss_part::on_create();
    set_sprite(rest_sheet);
    image_speed = 0;
    depth = boss_building_1::block_depth - 2;
    speed = 0;
    yset = no_aim;
    ycollition = y;
    shotactive = 0;
    speed2 = 1;
    shottime = 0;
}

bool boss_building_gun::resting() const {
    return sprite == game().sprites().find(rest_sheet);
}

// Besides moving, this drops a pending rest and clears shotactive, so a gun that has begun to
// drift may aim again at once.
void boss_building_gun::drift() {
    y += speed2;
    alarm[rest_end] = -1;
    shotactive = 0;
}

void boss_building_gun::aim() {
    char_* player = game::boss::target(game());
    if (!player) return;
    const eng::Box b = player->bbox();
    // only a soldier standing on ground is aimed at
    if (collision_line<block>(b.left - 1, b.bottom + 2, b.right + 1, b.bottom + 2, false, false)) {
        // With home at 100 and the soldier's y at 150, 136 is held to 135. The band stops the gun
        // at 133, exactly slide_reach from that aim, so it can still fire.
        yset = std::clamp(player->y - aim_above_feet, ycollition + aim_low, ycollition + aim_high);
        shotactive = 1;
    } else if (resting()) {
        // aim() runs only with the soldier in the zone and the drift in on_step() only with him
        // outside it, so the gun drifts at most once a step.
        drift();
    }
}

void boss_building_gun::on_step() {
    if (game::pause_freeze(*this)) return;
    eng::Game& g = game();
    if (global.boss_hp < 0) {
        auto* wreck = g.create<boss_building_gun1_explotion>(x, y);
        wreck->depth = depth;
        destroy();
        return;
    }
    if (game::building::main_block_active(g)) active = 1;
    if (active != 1) return;

    const bool in_zone =
        game::building::player_in(*this, x - zone_width, ycollition, x, ycollition + zone_height);
    if (in_zone && yset == no_aim && shotactive == 0) aim();
    if (yset != no_aim) {
        if (std::fabs(y - yset) > slide_reach) {
            speed = y < yset ? slide_speed : -slide_speed;
        } else {
            yset = no_aim;
            // The speed must be cleared here: it is added to y each step and would carry the gun
            // on while it fires.
            speed = 0;
            set_sprite(first_shot_sheet);
            image_index = 0;
            image_speed = 1;
        }
    }
    y += speed;
    if (!in_zone && resting()) drift();
    if (y > ycollition + band_high) {
        y = ycollition + band_high;
        // The band's edge also turns the drift, so the next one leads back inside.
        speed2 = -1;
    }
    if (y < ycollition + band_low) {
        y = ycollition + band_low;
        speed2 = 1;
    }
}

void boss_building_gun::fire(double muzzle_x) {
    if (global.sfx == 1) game().audio().play_sound("s_boss_canon_top", 51, false);
    game().create<boss_bullet21>(muzzle_x, y)->depth = depth - 1;
}

void boss_building_gun::on_animation_end() {
    const eng::SpriteBank& bank = game().sprites();
    if (sprite == bank.find(first_shot_sheet)) {
        fire(x);
        set_sprite(second_shot_sheet);
        image_index = 0;
    } else if (sprite == bank.find(second_shot_sheet)) {
        fire(x + second_muzzle_dx);
        set_sprite(rest_sheet);
        image_index = 0;
        image_speed = 0;
        // Until this alarm runs out shotactive stays 1, unless a drift ends the rest early.
        alarm[rest_end] = rest_frames;
    }
}

void boss_building_gun::on_alarm(int n) {
    if (n == rest_end) shotactive = 0;
}

void boss_building_gun::fields(eng::FieldVisitor& v) {
    boss_part::fields(v);
    v("speed", speed)("yset", yset)("ycollition", ycollition)("shotactive", shotactive);
    v("speed2", speed2)("shottime", shottime);
}

void boss_building_gun1_explotion::on_create() {
    set_sprite("spr_fired_broken");
}

void boss_building_gun1_explotion::on_step() {
    game::pause_freeze(*this);
}

void boss_building_gun1_explotion::on_draw() {
    game::boss::draw_part(*this, sprite, frame(), x, y, image_xscale, game::boss::flashing());
}
