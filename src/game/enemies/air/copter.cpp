/*
 * Runs a patrolling bomber, its knocked-out form and its bomb. An aim alarm picks the spot xset,
 * motion steers toward it and switches to the drop sheet, and that sheet's end creates the bomb
 * and starts the rest. From the drop's start until the rest alarm, attack keeps new spots and
 * drops from starting. A stomp replaces the copter with its knocked-out form and that form's alarm
 * replaces it with a live one; hit points and cruise height are copied across by hand each time.
 */
#include "game/enemies/air/copter.h"

#include <cmath>

#include "engine/core/game.h"
#include "engine/physics/physics.h"
#include "game/enemies/air/flight.h"
#include "game/enemies/kamikaze/obj_bomb_explo.h"
#include "game/enemies/shots/straight_shot.h"
#include "game/globals.h"
#include "game/inside_view.h"
#include "game/level/block.h"
#include "game/level/coins/obj_coin5.h"
#include "game/level/physics_categories.h"
#include "game/level/water/splash.h"
#include "game/level/water/watter.h"
#include "game/player/char_.h"

using game::sign_of;

namespace {

// Used by the flying and the knocked-out rules alike, so both states leave the same coin and
// explosion.
game::Remains copter_remains() {
    game::Remains r;
    r.coin = game::kind_of<obj_coin2>;
    r.effect = game::kind_of<obj_copter_explo>;
    r.effect_depth = 0;
    return r;
}

}  // namespace

obj_copter::~obj_copter() {
    // Covers a deletion that did not pass through on_destroy; after on_destroy the id is already 0
    // and this does nothing.
    rotor(false);
}

void obj_copter::on_create() {
    game::air::make_flyer_body(*this, hull_w, hull_h, hull_cy);
    set_sprite(run_sprite);
    speed = patrol_speed;
    hp = params().hp;
    hit = 0;
    flip = 0;
    boom = 0;
    attack = 0;
    xset = no_target;
    // The height it was placed at becomes the cruise height, so the body has to be made first.
    yset = body->y();
    alarm[aim] = 1;
}

const game::EnemyRules& obj_copter::rules() const {
    using game::Stage;
    // Built once and shared by the copters of both kinds, so nothing in it may depend on one
    // kind's params.
    static const game::EnemyRules r{
        .order = {Stage::bomb, Stage::pause, Stage::motion, Stage::stomp, Stage::death},
        .knock_up = 0,
        .bomb_sets_hit = true,
        .death_at = game::DeathAt::below_zero,
        .remains = copter_remains()};
    return r;
}

void obj_copter::fields(eng::FieldVisitor& v) {
    Enemy::fields(v);
    v("flip", flip)("speed", speed)("attack", attack)("xset", xset)("yset", yset);
}

bool obj_copter::dropping() const {
    return sprite && sprite->name == drop_sprite;
}

void obj_copter::on_step() {
    Enemy::on_step();
    rotor(alive() && active() && global.sfx == 1 && game::inside_view(game(), x, y));
}

void obj_copter::on_destroy() {
    rotor(false);
}

void obj_copter::rotor(bool on) {
    // Rooms are checked with instances that belong to no game and never drone.
    if (!on && rotor_ == 0) return;
    eng::Audio& audio = game().audio();
    // An id that no longer plays counts as off, so a loop ended elsewhere is started again, while
    // repeated calls during play do not stack sounds.
    if (on && !(rotor_ > 0 && audio.is_playing(rotor_)))
        rotor_ = audio.play_sound(rotor_sound, 20, true);
    if (!on && rotor_ > 0) {
        audio.stop_sound(rotor_);
        rotor_ = 0;
    }
}

void obj_copter::motion() {
    using namespace game::air;
    // Below the cruise height the whole step goes into rising one pixel: no turn, pursuit or drop
    // until it is level.
    if (climb(*this, yset)) return;
    // A turn also brings it back to patrol speed, which stops the steering below until a later
    // look sets pursuit speed again.
    if (turn_beside(*this, 1)) speed = -patrol_speed;
    if (turn_beside(*this, -1)) speed = patrol_speed;
    // During the drop the body hovers but speed keeps its value, because its sign still gives the
    // facing and the way to patrol afterwards.
    hold(*this, yset, dropping() ? 0 : speed);
    image_xscale = sign_of(speed);
    // Steers only at pursuit speed and with no turn marker between it and the spot. At x 100 with
    // xset 148 speed becomes 2; the body gets it on the next step, since hold has already run.
    if (xset != no_target && std::abs(speed) == pursuit_speed && attack == 0 &&
        !marker_on_line(*this, x, y, xset, y))
        speed = xset > x ? pursuit_speed : -pursuit_speed;
    // Pursuit covers 2 px a step, so it cannot jump over a window reaching 4 px to either side.
    if (xset != no_target && std::abs(x - xset) < drop_within && attack == 0) {
        attack = 1;
        set_sprite(drop_sprite);
        image_index = 0;
    }
}

void obj_copter::take_aim() {
    char_* p = game::air::target(game());
    const Params& k = params();
    // The box starts at the copter's own height, so it finds nobody above: at x 300 it spans 172
    // to 428. The hit must be the same soldier that target accepted.
    const bool found = p && attack == 0 &&
                       collision_rectangle<char_>(x - search_half_width, y, x + search_half_width,
                                                  y + k.search_depth, false, true) == p;
    // Losing him clears the spot but not the speed; it flies on at pursuit speed until a turn or a
    // drop's end slows it.
    if (!found) {
        xset = no_target;
        return;
    }
    if (!game::air::marker_on_line(*this, x, y, p->x, y)) {
        speed = pursuit_speed * sign_of(speed);
        // Later lines win: with the soldier at 200 and a lead of 48, Dkey gives 248, Akey 152, and
        // both together 152. If none of the three tests holds, the spot from an earlier look
        // stays.
        if (game::air::held(game(), global.Dkey, global.Dkey_GP)) xset = p->x + k.lead;
        if (game::air::held(game(), global.Akey, global.Akey_GP)) xset = p->x - k.lead;
        // Standing on the ground with no key held, he rests at his first frame.
        if (p->image_index == 0) xset = p->x;
    }
    // This also tests a spot kept from an earlier look, so water under it cancels that one too.
    if (collision_line<watter>(xset, y + water_from, xset, y + water_to, false, true))
        xset = no_target;
}

void obj_copter::alarm_rule(int n) {
    if (n == rested) {
        attack = 0;
    } else if (n == aim) {
        take_aim();
        alarm[aim] = params().aim_period;
    }
}

void obj_copter::on_animation_end() {
    // The run sheet reaches its end as well, and must not release a bomb.
    if (!dropping()) return;
    if (global.sfx == 1) game().audio().play_sound("s_copter", 51, false);
    if (auto* bomb = game().create<obj_copter_boom>(x, y + bomb_below)) bomb->depth = depth + 1;
    set_sprite(run_sprite);
    speed = sign_of(speed) * patrol_speed;
    // attack is still 1 here and stays so until this alarm, which is what makes the rest hold.
    alarm[rested] = params().rest_steps;
}

void obj_copter::stomp_answer() {
    if (flip != 1) return;
    auto* form = dynamic_cast<obj_copter_flip*>(game().create(params().knocked_out, x, y));
    if (form) {
        // Copied after create, so that these values replace the ones the form's on_create set.
        form->depth = depth;
        form->image_xscale = image_xscale;
        form->hp = hp;
        form->yset = yset;
    }
    destroy();
}

void obj_copter_flip::on_create() {
    KnockedOutForm::on_create();
    hp = 100;  // its stomper gives it its own
    if (params().halves_hp) alarm[halve] = halve_after;
}

const game::EnemyRules& obj_copter_flip::rules() const {
    using game::Stage;
    // Both sets are built on the first call that reaches them; the kind's params then choose
    // between them for each instance.
    static const game::EnemyRules with_spikes{.order = game::knocked_out_order,
                                              .knock_up = 1500,
                                              .bomb_sets_hit = true,
                                              .death_at = game::DeathAt::below_zero,
                                              .remains = copter_remains()};
    static const game::EnemyRules without_spikes{
        .order = {Stage::bomb, Stage::pause, Stage::death, Stage::water},
        .knock_up = 1500,
        .bomb_sets_hit = true,
        .death_at = game::DeathAt::below_zero,
        .remains = copter_remains()};
    return params().spikes_kill ? with_spikes : without_spikes;
}

void obj_copter_flip::fields(eng::FieldVisitor& v) {
    Enemy::fields(v);
    v("yset", yset);
}

void obj_copter_flip::alarm_rule(int n) {
    if (n == halve) {
        // It gets up with the halved value: a higher copter knocked out at 100 comes back with 50.
        hp /= 2;
        return;
    }
    if (n != 0) return;
    auto* live = dynamic_cast<obj_copter*>(game().create(params().live_kind, x, y));
    if (live) {
        live->depth = depth;
        live->hp = hp;
        // The new copter's on_create took the height where the form lay as its cruise height; this
        // restores the old one, and motion then climbs to it.
        live->yset = yset;
    }
    destroy();
}

void obj_copter_boom::on_create() {
    set_sprite("spr_copter_boom");
    make_box(6, 8, 0.5, true, game::cat::ground);
    time = 0;
    alarm[to_front] = front_after;
}

void obj_copter_boom::on_alarm(int n) {
    if (n == to_front) depth = front_depth;
}

void obj_copter_boom::fields(eng::FieldVisitor& v) {
    v("time", time);
}

const game::ProjectileRules& obj_copter_boom::rules() const {
    // Its own tests below: the count on the ground comes before the water.
    static const game::ProjectileRules r{.ends_on_ground = false,
                                         .bursts_on = game::BurstsOn::never,
                                         .hurts = false,
                                         .drowns = false};
    return r;
}

bool obj_copter_boom::after() {
    const eng::Box b = bbox();
    // The line runs half a pixel under the box, to feel the ground it rests on, and stops half a
    // pixel short of the right edge.
    if (collision_line<block>(b.left, b.bottom + 0.5, b.right - 0.5, b.bottom + 0.5, false, true)) {
        time += 1;
        // A count of 25 still waits and 26 blows up; steps in the air neither add to the count nor
        // reset it.
        if (time > ground_steps) {
            if (auto* blast = game().create<obj_bomb_explo>(x, y)) {
                blast->depth = blast_depth;
                blast->image_index = 1;
            }
            destroy();
            // Returning here skips the water test, so a bomb that has blown up does not splash as
            // well.
            return true;
        }
    }
    return game::splash_if_in_water(*this);
}
