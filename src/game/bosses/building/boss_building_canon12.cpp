/*
 * Handles the ground cannon and the wreck it leaves. on_step counts while the player is on the
 * floor line and starts the animation at a full count; each animation end then fires one bullet
 * until the volley is done and the count returns to 0. Fight hit points below zero turn the cannon
 * into its wreck.
 */
#include "game/bosses/building/boss_building_canon12.h"

#include "engine/core/game.h"
#include "game/bosses/building/boss_building_1.h"
#include "game/bosses/building/building_shots.h"
#include "game/bosses/framework/boss_fight.h"
#include "game/globals.h"
#include "game/pause_freeze.h"

void boss_building_canon12::on_create() {
    boss_part::on_create();
    set_sprite("spr_building_canon12");
    image_index = 0;
    image_speed = 0;
    depth = boss_building_1::block_depth - 2;
    count = bullet = 0;
}

void boss_building_canon12::on_step() {
    if (game::pause_freeze(*this)) return;
    eng::Game& g = game();
    if (game::building::main_block_active(g)) active = 1;
    if (global.boss_hp < 0) {
        g.create<boss_building_gun1_explotion1>(x, y)->depth = depth;
        destroy();
        return;
    }
    // Exactly 0 hit points only stops the counting; the wreck needs a value below 0.
    if (active != 1 || global.boss_hp <= 0) return;
    if (count < count_to_fire &&
        game::building::player_on_line(*this, x, y - line_up, x - line_reach, y - line_up))
        ++count;
    if (count == count_to_fire) {
        // Moving on to 101 makes both tests fail, so the next step does not start the animation
        // again.
        count = count_to_fire + 1;
        image_speed = 1;
    }
}

void boss_building_canon12::on_animation_end() {
    if (global.sfx == 1) game().audio().play_sound("s_obj_canon_shot", 51, false);
    game().create<boss_bullet21>(x, y)->depth = depth - 1;
    ++bullet;
    // image_speed stays 1 until the sixth bullet, so the animation repeats by itself.
    if (bullet >= volley) {
        image_index = 0;
        image_speed = 0;
        count = bullet = 0;
    }
}

void boss_building_canon12::fields(eng::FieldVisitor& v) {
    boss_part::fields(v);
    v("count", count)("bullet", bullet);
}

void boss_building_gun1_explotion1::on_create() {
    set_sprite("spr_building_canon12_wreck");
    image_speed = 0;
}

void boss_building_gun1_explotion1::on_step() {
    // The result is unused because no other step work follows.
    game::pause_freeze(*this);
}

void boss_building_gun1_explotion1::on_draw() {
    game::boss::draw_part(*this, sprite, frame(), x, y, image_xscale, game::boss::flashing());
}
