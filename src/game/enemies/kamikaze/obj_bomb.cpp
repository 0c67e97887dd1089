/*
 * Drives a walker through patrol, chase, leap and look-around, with active, jump and look_ as
 * shared state. In each step motion() settles a landing, tries a leap over water, handles walls,
 * ledges and velocity, and only then tests sight and contact. start_chase() arms the chase_check
 * alarm; alarm_rule() then renews the chase or drops to the look-around, which ends in a new chase
 * or, through on_animation_end(), in the walk. blow_up() destroys the bomb, so motion() returns
 * right after it.
 */
#include "game/enemies/kamikaze/obj_bomb.h"

#include <cmath>

#include "engine/core/game.h"
#include "game/enemies/kamikaze/obj_bomb_explo.h"
#include "game/level/water/splash.h"
#include "game/player/char_.h"

using game::sign_of;

namespace {

constexpr double start_hp = 250;
constexpr double eye_height = 8;
constexpr double clear_height = 5;
constexpr double hop_force = 1500;
constexpr double leap_force_x = 500, leap_force_y = 3000;
constexpr double knock = 1000;
constexpr double coin_rise = 10;
// Facing right it leaps only toward a soldier more than this far to its right; facing
// left, toward one less than this far to its right.
constexpr double leap_lead = 8;

const char* sprite_of(obj_bomb::Look l) {
    switch (l) {
        case obj_bomb::Look::chase:
            return "sprite_bomb_run_active";
        case obj_bomb::Look::leap:
            return "sprite_bomb_run_jump";
        case obj_bomb::Look::look_around:
            return "sprite_bomb_look";
        case obj_bomb::Look::walk:
            break;
    }
    return "sprite_bomb_run";
}

}  // namespace

void obj_bomb::on_create() {
    // Some grip, so it comes to a stop when it no longer drives itself.
    make_body(game::BodyShape{10, 12, 6, 0.6, 0.3, 1.5});
    speed = walk_speed;
    hp = start_hp;
    hit = 0;
    flip = 0;
    boom = 0;
    active = 0;
    jump = 0;
    show(Look::walk);
}

const game::EnemyRules& obj_bomb::rules() const {
    // Hazard before hp, and no stomp stage: a stomp is a touch (see contact()).
    static const game::EnemyRules r{
        .order = {game::Stage::bomb, game::Stage::pause, game::Stage::motion, game::Stage::hazard,
                  game::Stage::death, game::Stage::water},
        .knock_up = 2000,
        .bomb_sets_hit = true,
        .death_at = game::DeathAt::below_zero,
        .remains = game::Remains{.coin = game::kind_of<obj_coin1>,
                                 .effect = game::kind_of<obj_bomb_explo>,
                                 .effect_sprite = "",
                                 .effect_depth = obj_bomb_explo::depth_drawn,
                                 .effect_depth_is_offset = false,
                                 .effect_takes_alpha = false},
        .other_form = nullptr};
    return r;
}

void obj_bomb::fields(eng::FieldVisitor& v) {
    Enemy::fields(v);
    v("flip", flip)("speed", speed)("active", active)("jump", jump);
}

void obj_bomb::show(Look l) {
    look_ = l;
    set_sprite(sprite_of(l));
}

// The sight line runs 8 above the origin and the wall test 5 above, and both must pass; at x 100
// facing left it reaches x -28.
eng::Instance* obj_bomb::sees(double dir) const {
    const double eye = y - eye_height;
    eng::Instance* p = collision_line<char_>(x, eye, x + sight_range * dir, eye, false, true);
    return p && clear_to(*player()) ? p : nullptr;
}

bool obj_bomb::clear_to(const eng::Instance& p) const {
    return !block_on_line(x, y - clear_height, p.x, y - clear_height);
}

// The sideways velocity is cleared so the hop goes straight up; motion() sets velocity only while
// vy is 0, so the run waits for the hop.
void obj_bomb::start_chase(double new_speed) {
    active = 1;
    speed = new_speed;
    show(Look::chase);
    if (body) {
        body->set_velocity(0, body->vy());
        body->apply_force(x, y, 0, -hop_force);
    }
    alarm[chase_check] = first_chase_check;
}

void obj_bomb::leap(double dir) {
    jump = 1;
    speed = dir * walk_speed;
    if (body) {
        body->set_velocity(dir * walk_speed, body->vy());
        body->apply_force(x, y, dir * leap_force_x, -leap_force_y);
    }
    show(Look::leap);
}

void obj_bomb::blow_up(bool coin) {
    eng::Game& g = game();
    if (coin)
        if (eng::Instance* c = g.create<obj_coin1>(x, y - coin_rise)) c->depth = depth;
    if (eng::Instance* ex = g.create<obj_bomb_explo>(x, y)) {
        ex->depth = depth - 1;
        ex->image_xscale = image_xscale;
    }
    destroy();
}

void obj_bomb::motion() {
    // Chases are started and renewed by doubling speed, and this is the cap: 2 doubled to 4 is cut
    // back to 2, sign kept.
    if (std::abs(speed) > chase_speed) speed = sign_of(speed) * chase_speed;

    const double vy = body ? body->vy() : 0;
    const eng::Box b = bbox();
    // Only a falling bomb can land; without vy > 0 the ground still under it at take-off could end
    // the leap at once.
    if (vy > 0 && look_ == Look::leap && jump == 1 &&
        block_on_line(b.left, b.bottom + 2, b.right, b.bottom + 2)) {
        jump = 0;
        show(Look::walk);
    }

    eng::Instance* p = player();
    double facing = image_xscale;
    // Comes before the ledge check, since leap() sets jump and that keeps the missing ground ahead
    // from turning it back.
    if (p && active == 1 && jump == 0 && game::water_at(*this, x + water_ahead * facing, y + 2)) {
        if (facing > 0 && p->x > x + leap_lead)
            leap(1);
        else if (facing < 0 && p->x < x + leap_lead)
            leap(-1);
    }

    // speed is read afresh for each side, so a calm bomb walled in on both sides turns twice and
    // keeps its direction.
    for (double dir : {1.0, -1.0}) {
        if (speed * dir > 0 && wall_beside(dir)) {
            if (active == 0) {
                speed = -speed;
            } else {
                blow_up(true);
                return;
            }
        }
    }

    const double vy_now = body ? body->vy() : 0;
    for (double dir : {1.0, -1.0}) {
        if (speed * dir > 0 && vy_now == 0 && jump == 0 && !ground_under_corner(dir)) {
            speed = -speed;
            if (body) body->set_velocity(speed, body->vy());
        }
    }

    // While it looks around the body is left to its grip and stops, but speed still holds the way
    // it will walk on.
    if (vy_now == 0 && look_ != Look::look_around && body) body->set_velocity(speed, body->vy());
    if (speed != 0) image_xscale = sign_of(speed);
    facing = image_xscale;

    if (p) {
        // A walk at -1 becomes a chase at -2. A shot needs no sight line, only no wall between
        // them, and may turn the bomb around.
        if (active == 0 && sees(facing)) start_chase(speed * 2);
        if (hit != 0 && active == 0 && clear_to(*p))
            start_chase(p->x > x ? chase_speed : -chase_speed);
    }
    if (contact()) return;
    if (look_ == Look::look_around && p) look_around();
}

bool obj_bomb::contact() {
    const eng::Box b = bbox();
    auto* p = collision_rectangle<char_>(b.left - contact_side, b.top - contact_top,
                                         b.right + contact_side, b.bottom, false, true);
    if (!p) return false;
    // Landing on it is touching it: its flip is never read, so a stomp hurts too.
    HurtSource src;
    // Throws him away from the bomb: left of it he gets -1000, level with it or to its right
    // +1000.
    src.force_x = p->x < x ? -knock : knock;
    src.force_y = -knock;
    src.sound = HurtSource::Sound::never;
    src.release_joint = false;
    p->hurt(src);
    blow_up(false);
    return true;
}

void obj_bomb::look_around() {
    // Frame 1 of the sheet looks behind and the other frames ahead; a soldier seen behind starts
    // the chase that way.
    const double facing = image_xscale;
    const bool looking_behind = image_index >= 1 && image_index < 2;
    const double dir = looking_behind ? -facing : facing;
    if (sees(dir)) start_chase(chase_speed * dir);
}

void obj_bomb::alarm_rule(int n) {
    if (n != chase_check) return;
    if (player() && sees(image_xscale)) {
        // After a leap speed is down to 1, so doubling it restores the chase speed of 2.
        speed *= 2;
        alarm[chase_check] = chase_renewal;
    } else if (jump == 0) {
        show(Look::look_around);
        image_index = 0;
        speed = sign_of(speed) * walk_speed;
        active = 0;
    } else {
        // The chase is not given up in mid-leap; the question is asked again 10 steps later.
        alarm[chase_check] = mid_leap_check;
    }
}

void obj_bomb::on_animation_end() {
    if (look_ != Look::look_around) return;
    show(Look::walk);
    active = 0;
}
