#include "game/enemies/hoppers/hopper.h"

#include <cmath>

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/player/char_.h"

using game::sign_of;

namespace {

constexpr double walk_speed = 1;
// A leap: up hard, ahead for one step only (the walk speed takes over next step).
constexpr double leap_ahead = 3000, leap_up = 4000;  // world units
constexpr int sound_priority = 51;
// Where it looks, in pixels from its origin (y grows downward).
constexpr double arm_reach = 80, arm_above = 36, arm_below = 32;
constexpr double gap_probe = 12, gap_depth = 2;
constexpr double wall_probe = 32, wall_low = 5, wall_high = 30;
constexpr double close_reach = 48, close_below = 5;
// Heavy enough that a leap clears a wall two tiles high, not a screen.
const game::BodyShape hopper_body{12, 14, 8, 0, 0.3, 1.5};

/** The side the player is on; straight above or below, the way it already faces. */
double toward(const eng::Instance& me, const eng::Instance& p) {
    return p.x > me.x ? 1 : p.x < me.x ? -1 : me.image_xscale;
}

game::EnemyRules hopper_rules(bool drowns_only_falling) {
    game::Remains remains{.coin = game::kind_of<obj_coin5>,
                          .effect = game::kind_of<obj_dog_die_effect>,
                          .effect_sprite = "spr_squid_die"};
    return {.order = game::family_order,
            .knock_up = 2000,
            .bomb_sets_hit = true,
            .death_at = game::DeathAt::below_zero,
            .remains = remains,
            .other_form = nullptr,  // named by its row
            .drowns_only_falling = drowns_only_falling};
}

}  // namespace

void obj_hopper::on_create() {
    make_body(hopper_body);
    speed = walk_speed;
    hp = params().hp;
    hit = 0;
    flip = 0;
    boom = 0;
    jump = 0;
    triger = 0;
    triger2 = 0;
    show(Pose::walking);
}

const game::EnemyRules& obj_hopper::rules() const {
    static const game::EnemyRules always = hopper_rules(false), falling = hopper_rules(true);
    return params().drowns_only_falling ? falling : always;
}

void obj_hopper::fields(eng::FieldVisitor& v) {
    game::Enemy::fields(v);
    v("flip", flip)("speed", speed)("jump", jump)("triger", triger)("triger2", triger2);
}

void obj_hopper::show(Pose p) {
    pose_ = p;
    set_sprite(p == Pose::leaping ? params().jump_sprite : params().walk_sprite);
}

bool obj_hopper::stands() const {
    const eng::Box b = bbox();
    return block_on_line(b.left + 0.5, b.bottom + 0.5, b.right - 0.5, b.bottom + 0.5) != nullptr;
}

void obj_hopper::leap(double dir, bool sound) {
    show(Pose::leaping);
    if (body) {
        body->set_velocity(0, 0);
        body->apply_force(x, y, leap_ahead * dir, -leap_up);
    }
    if (sound && global.sfx == 1)
        game().audio().play_sound(params().jump_sound, sound_priority, false);
    jump = 1;
    alarm[rested] = rest_steps;
}

bool obj_hopper::leap_wanted(const eng::Instance& p, double facing) const {
    const bool gap_toward_player = !block_at(x + gap_probe * sign_of(p.x - x), y + gap_depth);
    const double wx = x + wall_probe * facing;
    const bool wall_ahead = block_on_line(wx, y - wall_low, wx, y - wall_high) != nullptr;
    // From the pixel row its feet stand in, so a player on the same floor is level with it
    // however the two bodies happen to rest on it.
    const bool player_close = collision_rectangle<char_>(
        x, y + close_below, x + close_reach * facing, std::floor(y), false, true);
    return gap_toward_player || wall_ahead || player_close;
}

void obj_hopper::motion() {
    const eng::Box b = bbox();
    // Something standing on its head stops it rising.
    if (body && collision_point<char_>(b.left + 0.5, b.top - 0.5, false, true))
        body->set_velocity(body->vx(), 0);
    // A latch set in this very step: the bomb's knock-up throws it as a leap does.
    if (boom == 1 && alarm[game::bomb_latch_alarm] == game::bomb_latch_steps) show(Pose::leaping);

    if (speed > 0 && wall_beside(1)) speed = -speed;
    if (speed < 0 && wall_beside(-1)) speed = -speed;

    // Turns at a ledge only with its feet on the ground, not in a leap.
    if (pose_ != Pose::leaping &&
        block_on_line(b.left + 1.5, b.bottom + 0.5, b.right - 1.5, b.bottom + 0.5)) {
        if (!ground_under_corner(1) && speed > 0) speed = -speed;
        if (!ground_under_corner(-1) && speed < 0) speed = -speed;
    }

    if (body) body->set_velocity(speed, body->vy());
    if (speed != 0) image_xscale = sign_of(speed);
    double facing = image_xscale;

    eng::Instance* p = player();
    if (p && hit != 0 && triger2 == 0) {
        speed = toward(*this, *p) * walk_speed;
        image_xscale = facing = sign_of(speed);
        triger2 = 1;
        triger = 1;
        alarm[shot_lock] = shot_lock_steps;
    }
    if (p && triger == 0 &&
        collision_rectangle<char_>(x, y + arm_below, x + arm_reach * facing, y - arm_above, false,
                                   true))
        triger = 1;
    if (p && triger == 1 && jump == 0 && stands() && boom == 0 && leap_wanted(*p, facing))
        leap(facing);

    // The ground stops a falling body within the physics step, so by the time it stands its
    // fall shows only in the step before.
    const double vy = body ? body->vy() : 0;
    if (stands() && (vy > 0 || fall_before_ > 0)) show(Pose::walking);
    fall_before_ = vy;
}

void obj_hopper::alarm_rule(int n) {
    if (n == rested) {
        jump = 0;
        triger = 0;
        show(Pose::walking);
    } else if (n == shot_lock) {
        triger2 = 0;
        // Back on its feet, it may leap again at once.
        if (pose_ == Pose::walking) jump = 0;
    }
}

void obj_hopper::stomp_answer() {
    if (flip != 1) return;
    if (auto* form = dynamic_cast<game::Enemy*>(game().create(params().knocked_out, x, y))) {
        form->depth = depth;
        form->image_xscale = image_xscale;
        form->hp = hp;
    }
    destroy();
}

const game::EnemyRules& obj_hopper_flip::rules() const {
    static const game::EnemyRules r = [] {
        game::EnemyRules k = hopper_rules(false);
        k.order = game::knocked_out_order;
        return k;
    }();
    return r;
}

void obj_hopper_flip::alarm_rule(int n) {
    if (n != 0) return;
    auto* live = dynamic_cast<obj_hopper*>(game().create(kind().variant<Params>().live_kind, x, y));
    if (live) {
        live->depth = depth;
        live->hp = hp;
        if (eng::Instance* p = player()) {
            live->speed = toward(*this, *p) * walk_speed;
            live->image_xscale = live->speed;
        }
        live->triger = 1;
    }
    destroy();
}
