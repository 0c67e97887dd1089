#include "game/enemies/enemy.h"

#include <cmath>
#include "engine/core/game.h"
#include "game/globals.h"
#include "game/level/block.h"
#include "game/level/physics_categories.h"
#include "game/level/trap_spine.h"
#include "game/level/water/splash.h"
#include "game/pause_freeze.h"
#include "game/player/char_.h"
#include "game/player/weapons/char_bomb_explo.h"

namespace game {

namespace {

// The blast hurts from its first frame up to this one.
constexpr int blast_harmless_from = 5;
constexpr double coin_rise = 10;
// Less than any distance that matters, so a probe band can stop just short of a pixel line.
constexpr double hair = 1.0 / 1024;

}  // namespace

const EnemyRules& Enemy::rules() const {
    static const EnemyRules inert{};
    return inert;
}

const eng::KindInfo& Enemy::blast_kind() const {
    return game().registry().of<char_bomb_explo>();
}

void Enemy::on_step() {
    if (below_room()) {
        // Nothing is left to land on; without this it would fall for ever.
        destroy();
        return;
    }
    for (Stage s : rules().order) {
        run_stage(s);
        if (!alive() || !active()) return;
    }
}

void Enemy::run_stage(Stage s) {
    switch (s) {
        case Stage::bomb:
            bomb_answer();
            break;
        case Stage::pause:
            pause_freeze();
            break;
        case Stage::motion:
            motion();
            break;
        case Stage::stomp:
            stomp_answer();
            break;
        case Stage::death:
            death_test();
            break;
        case Stage::hazard:
            hazard_test();
            break;
        case Stage::water:
            water_test();
            break;
    }
}

void Enemy::on_alarm(int n) {
    if (n == bomb_latch_alarm)
        boom = 0;
    else
        alarm_rule(n);
}

void Enemy::on_draw() {
    if (hit <= 0) {
        draw_self();
        return;
    }
    hit -= 1;
    draw_self(true);
}

void Enemy::fields(eng::FieldVisitor& v) {
    v("hp", hp)("hit", hit)("boom", boom);
}

void Enemy::bomb_answer() {
    if (boom != 0) return;
    bool blasted = false;
    for (eng::Instance* ex : game().collision().place_all(*this, x, y, blast_kind()))
        if (ex->image_index < blast_harmless_from) blasted = true;
    if (!blasted) return;
    const EnemyRules& r = rules();
    boom = 1;
    alarm[bomb_latch_alarm] = bomb_latch_steps;
    hp -= global.boom_dame;
    if (r.bomb_sets_hit) hit = 1;
    if (r.knock_up > 0 && body) {
        body->set_velocity(0, 0);
        body->apply_force(x, y, 0, -r.knock_up);
    }
}

bool Enemy::pause_freeze() {
    if (game::pause_freeze(*this)) return true;
    return false;
}

bool Enemy::death_test() {
    bool dead = false;
    switch (rules().death_at) {
        case DeathAt::at_or_below_zero:
            dead = hp <= 0;
            break;
        case DeathAt::below_zero:
            dead = hp < 0;
            break;
        case DeathAt::never:
            break;
    }
    if (dead) {
        before_hp_death();
        die();
    }
    return dead;
}

bool Enemy::hazard_test() {
    if (!game().collision().place(*this, x, y, game().registry().of<trap_spine>())) return false;
    die();
    return true;
}

bool Enemy::water_test() {
    // Rising out of water is no drowning for kinds that live in it.
    if (rules().drowns_only_falling && !(body && body->vy() > 0)) return false;
    return splash_if_in_water(*this);
}

void Enemy::die() {
    if (!alive()) return;
    const Remains& r = rules().remains;
    eng::Game& g = game();
    if (r.coin)
        if (eng::Instance* coin = g.create(r.coin(g.registry()), x + r.coin_dx, y - coin_rise))
            coin->depth = depth;
    if (eng::Instance* fx = r.effect
                                ? g.create(r.effect(g.registry()), x + r.effect_dx, y + r.effect_dy)
                                : nullptr) {
        fx->depth = r.effect_depth_is_offset ? depth + r.effect_depth : r.effect_depth;
        fx->image_xscale = image_xscale;
        fx->image_yscale = r.effect_yscale;
        if (!r.effect_sprite.empty()) fx->set_sprite(r.effect_sprite);
        if (r.effect_takes_alpha) fx->image_alpha = image_alpha;
    }
    destroy();
}

bool Enemy::below_room() const {
    const eng::Box b = bbox();
    return (b.empty() ? y : b.top) >= game().room_height();
}

eng::Instance* Enemy::wall_beside(double dir) const {
    const eng::Box band = side_band(dir);
    return collision_rectangle<block>(band.left, band.top, band.right, band.bottom, false, true);
}

eng::Box Enemy::side_band(double dir) const {
    const eng::Box b = bbox();
    // Boxes are open on their right and bottom, so the band on the left reaches a wall
    // less than a pixel away; the one on the right stops a hair short to match.
    const double x1 = dir > 0 ? b.right : b.left - 1;
    const double x2 = dir > 0 ? b.right + 1 - hair : b.left;
    return eng::Box{x1, b.top, x2, b.bottom - 1 - hair};
}

bool Enemy::ground_under_corner(double dir, double reach) const {
    const eng::Box b = bbox();
    // The middle of the corner's pixel column, the middle of the second row below.
    const double px = dir > 0 ? b.right - 0.5 + reach : b.left + 0.5 - reach;
    return block_at(px, b.bottom + 1.5) != nullptr;
}

eng::Instance* Enemy::block_at(double px, double py) const {
    return collision_point<block>(px, py, false, true);
}

eng::Instance* Enemy::block_on_line(double x1, double y1, double x2, double y2) const {
    return collision_line<block>(x1, y1, x2, y2, false, true);
}

eng::Instance* Enemy::player() const {
    return find_player(game());
}

void Enemy::make_body(const BodyShape& s) {
    eng::BodyDef def =
        eng::body_at(s.hangs ? eng::BodyType::kinematic : eng::BodyType::dynamic, x, y);
    def.category = cat::enemy;
    // Enemies pass through each other and the player; bombs rest on them.
    def.mask = cat::ground | cat::bomb;
    // The corners against the surface it walks cut off, so it slides over the seams
    // between tiles instead of catching.
    const double w = s.width / 2, c = s.chamfer;
    eng::ShapeDef box;
    box.kind = eng::ShapeDef::Kind::polygon;
    if (s.hangs) {
        const double roof = s.foot_lift, low = roof + s.height;
        box.points = {-w + c, roof, w - c, roof, w, roof + c, w, low, -w, low, -w, roof + c};
    } else {
        const double foot = -s.foot_lift, top = foot - s.height;
        box.points = {-w, top, w, top, w, foot - c, w - c, foot, -w + c, foot, -w, foot - c};
    }
    const double ppm = eng::PhysicsScale::pixels_per_metre;
    box.density = s.mass / ((s.width * s.height - c * c) / (ppm * ppm));
    box.friction = s.friction;
    for (size_t i = 0; i < box.points.size(); i += 2) box.points[i] += s.dx;
    def.shapes.push_back(box);
    body = game().physics().create_body(this, def);
}

}  // namespace game
