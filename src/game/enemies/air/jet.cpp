/*
 * Runs a hovering gunship, its knocked-out form and its explosion. Each motion step patrols unless
 * a volley is running, then looks for the soldier, then tests for the diagonal shot. The sprite on
 * show tells which volley runs, and its frames or loop ends call fired, which counts the shots and
 * ends the volley. attack covers the volley alone and attack2 the cooldown too, so the jet patrols
 * again before it may fire again.
 */
#include "game/enemies/air/jet.h"

#include "engine/core/game.h"
#include "engine/physics/physics.h"
#include "game/enemies/air/flight.h"
#include "game/enemies/air/jet_shots.h"
#include "game/enemies/shots/straight_shot.h"
#include "game/globals.h"
#include "game/player/char_.h"

using game::sign_of;

namespace {

bool showing(const eng::Instance& i, const char* name) {
    return i.sprite && i.sprite->name == name;
}

// The knocked-out form passes 10 and -1, which shifts the explosion by 10 px and mirrors it top to
// bottom.
game::Remains jet_remains(double effect_dy, double effect_yscale) {
    game::Remains r;
    r.coin = game::kind_of<obj_coin5>;
    r.effect = game::kind_of<obj_jet_explo>;
    r.effect_dy = effect_dy;
    r.effect_yscale = effect_yscale;
    return r;
}

}  // namespace

void obj_jet::on_create() {
    game::air::make_flyer_body(*this, hull_w, hull_h, hull_cy);
    set_sprite(run_sprite);
    speed = cruise_speed;
    hp = start_hp;
    hit = 0;
    flip = 0;
    boom = 0;
    savey = body->y();
}

const game::EnemyRules& obj_jet::rules() const {
    using game::Stage;
    static const game::EnemyRules r{
        .order = {Stage::bomb, Stage::pause, Stage::motion, Stage::stomp, Stage::death},
        .knock_up = 0,
        .bomb_sets_hit = true,
        .death_at = game::DeathAt::below_zero,
        .remains = jet_remains(0, 1),
        .other_form = game::kind_of<obj_jet_flip>};
    return r;
}

void obj_jet::fields(eng::FieldVisitor& v) {
    Enemy::fields(v);
    v("flip", flip)("speed", speed)("attack", attack)("attack2", attack2)("shot", shot);
    v("latch", latch)("savey", savey);
}

bool obj_jet::straight_volley() const {
    return showing(*this, straight_sprite);
}

bool obj_jet::diagonal_volley() const {
    return showing(*this, diagonal_sprite);
}

void obj_jet::motion() {
    if (attack == 0) patrol();
    char_* p = game::air::target(game());
    if (p && attack2 == 0) look(*p, false);
    // If the look above started a volley, attack2 is already 1 and the turn is skipped. A soldier
    // at exactly the same x counts as being on the left.
    if (p && hit != 0 && attack2 == 0) {
        const double side = p->x > x ? 1 : -1;
        speed = side * turned_speed;
        image_xscale = side;
        look(*p, true);
    }
    // Once past the frame limit this stays true for the rest of the loop, so the latch is what
    // holds it to one shot.
    if (diagonal_volley() && image_index > diagonal_fire_after && latch == 0) {
        latch = 1;
        fired();
    }
}

void obj_jet::patrol() {
    // The second test sees the speed the first may have reversed: flying right with both sides
    // blocked, 0.7 becomes -0.7 and then 0.7 again.
    if (speed > 0 && game::air::turn_beside(*this, 1)) speed = -speed;
    if (speed < 0 && game::air::turn_beside(*this, -1)) speed = -speed;
    // Turning comes before this, so a climbing jet still reverses speed, though its body and
    // facing follow only once it is level.
    if (game::air::climb(*this, savey)) return;
    game::air::hold(*this, savey, speed);
    image_xscale = sign_of(speed);
}

void obj_jet::look(const char_& p, bool from_start) {
    const double f = image_xscale;
    // Diagonal first: with him on both lines it fires down.
    if (attack == 0 && collision_line<char_>(x, y + 5, x + diagonal_reach * f,
                                             y + 5 + diagonal_reach, false, true))
        start_volley(diagonal_sprite, from_start);
    // A block between the jet and the soldier at the jet's height stops this volley. It starts at
    // frame 0 in either case, because its shot comes at the loop's end and a loop begun midway
    // would fire early.
    if (attack == 0 && collision_line<char_>(x, y, x + straight_range * f, y, false, true) &&
        !block_on_line(x, y, p.x, y))
        start_volley(straight_sprite, true);
}

void obj_jet::start_volley(const char* sheet, bool from_start) {
    attack = 1;
    attack2 = 1;
    shot = 0;
    set_sprite(sheet);
    if (from_start) image_index = 0;
    // Patrol is skipped during a volley, so without this the body would drift on at its last
    // sideways velocity.
    if (body) body->set_velocity(0, body->vy());
}

void obj_jet::fired() {
    shot += 1;
    if (global.sfx == 1) game().audio().play_sound("s_fly_canon", 51, false);
    const double f = image_xscale;
    // The two arms create different classes, and the cast gives them a common pointer type.
    // Multiplying by f mirrors the muzzle's place for a jet facing left.
    eng::Instance* muzzle =
        straight_volley()
            ? static_cast<eng::Instance*>(game().create<obj_canon_bullet>(x + 10 * f, y + 6))
            : game().create<obj_jet_bullet1>(x + 7 * f, y + 11);
    muzzle->depth = muzzle_depth;
    muzzle->image_xscale = f;
    if (shot >= shots_per_volley) end_volley();
}

void obj_jet::end_volley() {
    attack = 0;
    shot = 0;
    set_sprite(run_sprite);
    // attack2 is left at 1 until this alarm, which bars both looks while the patrol goes on.
    alarm[cooled] = cool_steps;
}

void obj_jet::on_animation_end() {
    // The latch is left as it is when a volley ends inside a loop: the next diagonal
    // volley then sits out the rest of that first loop before its first shot.
    if (straight_volley())
        fired();
    else if (diagonal_volley())
        latch = 0;
}

void obj_jet::alarm_rule(int n) {
    if (n == cooled) attack2 = 0;
}

void obj_jet::carry_into(game::Enemy& form) {
    // The cast relies on the rules naming obj_jet_flip as the other form; the two must change
    // together.
    static_cast<obj_jet_flip&>(form).savey = savey;
}

const game::EnemyRules& obj_jet_flip::rules() const {
    static const game::EnemyRules r{.order = game::knocked_out_order,
                                    .knock_up = 1500,
                                    .bomb_sets_hit = true,
                                    .death_at = game::DeathAt::below_zero,
                                    .remains = jet_remains(10, -1),
                                    .other_form = game::kind_of<obj_jet>};
    return r;
}

void obj_jet_flip::fields(eng::FieldVisitor& v) {
    Enemy::fields(v);
    v("savey", savey);
}

void obj_jet_flip::carry_back(game::Enemy& live) {
    auto& jet = static_cast<obj_jet&>(live);
    jet.image_xscale = image_xscale;
    // This has to follow the jet's on_create, which sets 0.7 to the right and takes its present
    // height as savey. A form facing left gives a speed of -1.
    jet.speed = obj_jet::turned_speed * image_xscale;
    jet.savey = savey;
}

void obj_jet_explo::on_create() {
    set_sprite("spr_jet_explo");
    image_index = 0;
    if (global.sfx == 1) game().audio().play_sound("s_obj_explo", 50, false);
}
