/*
 * Fires one shell per trigger. motion() starts the launch sheet and the rearm alarm together,
 * on_animation_end() lobs the shell and rests the sheet, and alarm_rule() clears attack to allow
 * the next trigger. A launch is told by image_speed alone, so that must stay 0 whenever none is
 * under way.
 */
#include "game/enemies/mortars/obj_bong.h"

#include "engine/core/game.h"
#include "game/enemies/mortars/lobbed_shell.h"
#include "game/enemies/mortars/mortar_common.h"
#include "game/enemies/shots/straight_shot.h"
#include "game/globals.h"
#include "game/level/coins/obj_coin5.h"
#include "game/player/char_.h"

namespace {

constexpr game::BodyShape shape{
    .width = 14, .height = 14, .mass = 10, .friction = 0.8, .dx = obj_bong::art_dx};

}  // namespace

void obj_bong::on_create() {
    make_body(shape);
    set_sprite(launch_sprite);
    image_index = 0;
    image_speed = 0;
    hp = start_hp;
    hit = 0;
    flip = 0;
    boom = 0;
    attack = 0;
    speed = 0;
}

game::Remains obj_bong::remains() {
    game::Remains r;
    r.coin = game::kind_of<obj_coin2>;
    r.effect = game::kind_of<obj_copter_explo>;
    r.effect_depth = 0;
    r.coin_dx = 8;
    r.effect_dx = 7;
    r.effect_dy = -15;
    return r;
}

const game::EnemyRules& obj_bong::rules() const {
    using game::Stage;
    static const game::EnemyRules r{
        .order = {Stage::bomb, Stage::pause, Stage::motion, Stage::stomp, Stage::death},
        .knock_up = 1500,
        .bomb_sets_hit = true,
        .death_at = game::DeathAt::below_zero,
        .remains = remains(),
        .other_form = game::row_of<game::bong_flip_row>};
    return r;
}

void obj_bong::fields(eng::FieldVisitor& v) {
    Enemy::fields(v);
    v("flip", flip)("attack", attack);
}

void obj_bong::motion() {
    if (attack != 0) return;
    char_* p = game::mortar_target(game());
    // For a mortar at x 100, y 200 the box spans x 36 to 180 and y 136 to 232.
    if (!p || !game::soldier_in_box(*this, *p, x - reach_left, y - reach_up, x + reach_right,
                                    y + reach_down))
        return;
    // The line stands over the soldier, so a roof over the mortar itself does not matter.
    if (block_on_line(p->x, p->y - roof_low, p->x, p->y - roof_high)) return;
    image_speed = launch_rate;
    attack = 1;
    alarm[rearm] = rearm_steps;
}

void obj_bong::on_animation_end() {
    if (!launching()) return;
    if (global.sfx == 1) game().audio().play_sound("s_copter", 51, false);
    const double sx = x + muzzle_dx, sy = y + muzzle_dy;
    // The aim is taken now, not at the trigger: a soldier 64 to the right of the muzzle gives a
    // push of 150, nobody gives 46.875.
    char_* p = game::mortar_target(game());
    const double push = lobbed_shell::push_for(p ? p->x - sx : blind_range);
    lobbed_shell::throw_from(*this, game::bong_bulet_row, sx, sy, push);
    image_speed = 0;
    image_index = 0;
}

void obj_bong::alarm_rule(int n) {
    if (n == rearm) attack = 0;
}
