/*
 * Moves the last fight's two kinds of shot and the pieces of the burst boss. A shot advances in
 * fly() and in burst() gives way to an object that plays its impact once; both kinds share one set
 * of projectile rules. Debris is moved by its physics body, with push and picture taken from its
 * kind's Params.
 */
#include "game/bosses/final/final_shots.h"

#include <cmath>
#include <numbers>

#include "engine/core/game.h"
#include "engine/physics/physics.h"
#include "game/bosses/framework/boss_fight.h"
#include "game/globals.h"
#include "game/level/physics_categories.h"
#include "game/level/water/splash.h"
#include "game/player/char_.h"

namespace {

constexpr int impact_depth = -100;
constexpr double degrees = 180 / std::numbers::pi;

const game::ProjectileRules& final_shot_rules() {
    // They pass an invulnerable soldier and burst on one who can be hurt, costing a heart.
    static const game::ProjectileRules r{.bursts_on = game::BurstsOn::vulnerable};
    return r;
}

}  // namespace

void object285::on_create() {
    set_sprite("spr_boss_final_bullet");
    make_box(8, 4, 0.2, false);
    if (global.sfx == 1) game().audio().play_sound("s_boss_build_canon", 50, false);
}

const game::ProjectileRules& object285::rules() const {
    return final_shot_rules();
}

void object285::fly() {
    // The facing is read here rather than at creation, because the maker sets it afterwards; the
    // vertical speed is held at 0.
    if (body) body->set_velocity(speed * image_xscale, 0);
}

void object285::burst() {
    destroy();
    leave<object286>(x + image_xscale, y, impact_depth);
}

void object288::on_create() {
    set_sprite("spr_boss_final_orb");
    // Where he stands now; a soldier out of play draws a shot straight down.
    dir = 270;
    // Screen y grows downward, so the difference is negated: a soldier 30 px right and 30 px below
    // gives -45 degrees.
    if (char_* p = game::boss::target(game())) dir = std::atan2(-(p->y - y), p->x - x) * degrees;
    spd = speed;
    if (global.sfx == 1) game().audio().play_sound("s_fly_canon", 50, false);
}

const game::ProjectileRules& object288::rules() const {
    return final_shot_rules();
}

void object288::fly() {
    // dir stays as aimed, so the path is straight. At -45 degrees and speed 2, a step adds about
    // 1.41 to x and to y.
    x += spd * std::cos(dir / degrees);
    y -= spd * std::sin(dir / degrees);
}

void object288::on_ground() {
    if (global.sfx == 1) game().audio().play_sound("s_obj_bullet_explo", 50, false);
    burst();
}

bool object288::touches(const char_& player) const {
    // The shot counts as a point, and the right and bottom edges are outside: in a box from 10 to
    // 20, x 10 touches and 20 does not.
    const eng::Box b = player.bbox();
    return x >= b.left && x < b.right && y >= b.top && y < b.bottom;
}

void object288::burst() {
    destroy();
    leave<object2881>(x + image_xscale, y, impact_depth);
}

void object288::fields(eng::FieldVisitor& v) {
    v("dir", dir)("spd", spd);
}

void object286::on_create() {
    set_sprite("spr_boss_final_bullet_ex");
    image_index = 0;
}

void object2881::on_create() {
    set_sprite("spr_boss_final_orb_ex");
    image_index = 0;
}

void final_boss_debris::on_create() {
    set_sprite("spr_boss_final_debris");
    image_speed = 0;
    image_index = params().frame;
    eng::BodyDef def = eng::body_at(eng::BodyType::dynamic, x, y);
    def.category = game::cat::effect;
    def.mask = game::cat::ground;
    eng::ShapeDef box;
    box.width = 6;
    box.height = 6;
    box.offset_y = -3;
    box.friction = 0.8;
    // Repeats the box's 6 px side; both must change together to keep the mass at mass_kg.
    const double side_m = 6 / eng::PhysicsScale::pixels_per_metre;
    box.density = mass_kg / (side_m * side_m);
    def.shapes.push_back(box);
    body = game().physics().create_body(this, def);
}

void final_boss_debris::throw_it() {
    const Params& p = params();
    if (!p.has_rules || !body) return;
    double fy = p.push_y;
    // Equal bounds give a fixed push and draw no random number.
    if (p.push_y_high != p.push_y) fy = game().random().random_range(p.push_y, p.push_y_high);
    body->apply_force(x, y, p.push_x * image_xscale, fy);
}

void final_boss_debris::on_step() {
    if (!params().has_rules) return;
    game::splash_if_in_water(*this);
}
