#include "game/enemies/guns/obj_canon.h"

#include "engine/core/game.h"
#include "game/bosses/framework/boss_fight.h"
#include "game/enemies/shots/straight_shot.h"
#include "game/globals.h"
#include "game/level/coins/obj_coin5.h"
#include "game/player/char_.h"

using game::sign_of;

namespace {

// The look starts a hair past its first frame, so one loop of it is one watch.
constexpr double watch_from = 0.01;
constexpr int shot_priority = 51;

// Both forms leave a two-coin and the usual death effect.
game::Remains two_coin_remains() {
    game::Remains r;
    r.coin = game::kind_of<obj_coin2>;
    return r;
}

const char* sprite_of(obj_canon::State s) {
    switch (s) {
        case obj_canon::State::hop:
            return obj_canon::hide_sprite;
        case obj_canon::State::firing:
            return obj_canon::fired_sprite;
        case obj_canon::State::watch:
            return obj_canon::look_sprite;
        case obj_canon::State::patrol:
            break;
    }
    return obj_canon::run_sprite;
}

}  // namespace

void obj_canon::on_create() {
    make_body(shape);
    speed = walk_speed;
    hp = start_hp;
    hit = 0;
    flip = 0;
    boom = 0;
    attack = 0;
    bullet_num = 0;
    triger = 0;
    show(State::patrol);
}

const game::EnemyRules& obj_canon::rules() const {
    using game::Stage;
    // No water: a gun that walks into a pool stays there.
    static const game::EnemyRules r{.order = {Stage::bomb, Stage::pause, Stage::motion,
                                              Stage::stomp, Stage::death, Stage::hazard},
                                    .knock_up = 1200,
                                    .bomb_sets_hit = false,
                                    .death_at = game::DeathAt::below_zero,
                                    .remains = two_coin_remains(),
                                    .other_form = game::kind_of<obj_canon_flip>};
    return r;
}

void obj_canon::fields(eng::FieldVisitor& v) {
    Enemy::fields(v);
    v("flip", flip)("speed", speed)("attack", attack)("bullet_num", bullet_num)("triger", triger);
}

void obj_canon::show(State s, double from_frame) {
    state_ = s;
    set_sprite(sprite_of(s));
    image_index = from_frame;
}

bool obj_canon::standing() const {
    const eng::Box b = bbox();
    return block_on_line(b.left + 0.5, b.bottom + 0.5, b.right - 0.5, b.bottom + 0.5);
}

eng::Instance* obj_canon::in_sight() const {
    // A dead soldier waits outside the room; nothing fires at him there.
    char_* p = game::boss::target(game());
    if (!p) return nullptr;
    const double eye = y - eye_height;
    if (!collision_line<char_>(x, eye, x + sight_range * image_xscale, eye, false, true))
        return nullptr;
    if (block_on_line(x, eye, p->x, eye)) return nullptr;
    return p;
}

void obj_canon::hop() {
    attack = 1;
    show(State::hop);
    if (body) body->apply_force(x, y, 0, -hop_force);
}

void obj_canon::motion() {
    if (speed > 0 && wall_beside(1)) speed = -speed;
    if (speed < 0 && wall_beside(-1)) speed = -speed;

    // Only a gun on its feet turns at a ledge; the probe skips the box's outer columns,
    // so one just over an edge still counts as off it.
    const eng::Box b = bbox();
    if (block_on_line(b.left + 1.5, b.bottom + 0.5, b.right - 1.5, b.bottom + 0.5)) {
        if (speed > 0 && !ground_under_corner(1)) speed = -speed;
        if (speed < 0 && !ground_under_corner(-1)) speed = -speed;
    }

    if (attack == 0 && boom == 0 && standing() && in_sight()) hop();

    if (attack == 0) {
        if (body) body->set_velocity(speed, body->vy());
        if (speed != 0) image_xscale = sign_of(speed);
    } else if (body) {
        body->set_velocity(0, body->vy());
    }

    if (state_ == State::firing && image_index >= 1 && !muzzle_made_) {
        if (global.sfx == 1) game().audio().play_sound("s_obj_canon_shot", shot_priority, false);
        auto* muzzle =
            game().create<obj_canon_bullet>(x + muzzle_ahead * image_xscale, y - muzzle_up);
        muzzle->depth = muzzle_depth;
        muzzle->image_xscale = image_xscale;
        muzzle_made_ = true;
    }

    // Shot from anywhere, even from behind or in the air: it turns on the soldier.
    if (hit != 0 && triger == 0 && attack == 0) {
        char_* p = game::boss::target(game());
        if (!p) return;
        image_xscale = p->x > x ? 1 : -1;
        hop();
        triger = 1;
    }
}

void obj_canon::on_animation_end() {
    // Each rule also sees the sheet the one before it has just switched to, so the end
    // of the hop counts as a firing loop and the end of the volley as a watch loop.
    if (state_ == State::hop) show(State::firing);
    if (state_ == State::firing) {
        muzzle_made_ = false;
        bullet_num += 1;
        if (bullet_num >= volley_end) show(State::watch, watch_from);
    }
    if (state_ == State::watch) {
        bullet_num += 1;
        if (bullet_num < watch_end) return;
        bullet_num = 0;
        if (in_sight()) {
            attack = 1;
            show(State::firing);
        } else {
            attack = 0;
            triger = 0;
            show(State::patrol);
        }
    }
}

const game::EnemyRules& obj_canon_flip::rules() const {
    static const game::EnemyRules r{.order = game::knocked_out_order,
                                    .knock_up = 1200,
                                    .bomb_sets_hit = true,
                                    .death_at = game::DeathAt::below_zero,
                                    .remains = two_coin_remains(),
                                    .other_form = game::kind_of<obj_canon>};
    return r;
}

game::BodyShape obj_canon_flip::body_shape() const {
    return game::BodyShape{
        .width = 14, .height = 8, .mass = obj_canon::shape.mass, .friction = 0.8};
}

void obj_canon_flip::carry_back(Enemy& live) {
    auto& gun = static_cast<obj_canon&>(live);
    gun.image_xscale = image_xscale;
    gun.speed = image_xscale;
}
