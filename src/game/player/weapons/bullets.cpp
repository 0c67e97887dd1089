/*
 * Flies a bullet level in its facing, runs the shared damage rule on it and leaves one impact for
 * each end that rule returns. on_step drives it all: it counts age, calls before_tests, sets the
 * horizontal speed, then tests hits, range and edges. The numbers come from traits(), which reads
 * the kind's registry row unless a pellet class overrides it.
 */
#include "game/player/weapons/bullets.h"

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/level/physics_categories.h"
#include "game/pause_freeze.h"

namespace {

constexpr double four_gun_margin = 1;
constexpr double rack_margin = 10;

// Side pellets fly level this many steps before they drift.
constexpr int pellet_level_steps = 2;

}  // namespace

namespace bullet_damage {
double gun1() {
    return global.Gun1_dame;
}
double gun2() {
    return global.Gun2_dame;
}
double gun3() {
    return global.Gun3_dame;
}
double gun4() {
    return global.Gun4_dame;
}
double gun4_boss() {
    return 14;
}
}  // namespace bullet_damage

void gun_bullet::on_create() {
    set_sprite(sprite_name());
    image_speed = 1;
    eng::BodyDef def = eng::body_at(eng::BodyType::dynamic, x, y);
    def.gravity = false;
    def.category = game::cat::shot;
    // It flies through everything: the rule below is all it does to the world.
    def.mask = 0;
    eng::ShapeDef box;
    box.width = 4;
    box.height = 2;
    box.density = 1;
    def.shapes.push_back(box);
    body = game().physics().create_body(this, def);
}

void gun_bullet::fields(eng::FieldVisitor& v) {
    v("age", age);
}

game::ShotRule gun_bullet::rule() const {
    const BulletTraits& t = traits();
    game::ShotRule r;
    r.enemy_damage = t.damage();
    r.boss_damage = t.boss_damage();
    r.stopped_by_hazards = !t.rack;
    return r;
}

// A ground end shifts the impact by image_xscale, so one pixel forward at a facing of 1 or -1. A
// boss part replaces the row's depth with -100 and skips its dy: gun6effect2 leaves its blast at
// -2 elsewhere.
void gun_bullet::make_impact(game::ShotEnd end) {
    const BulletTraits& t = traits();
    const eng::KindInfo* kind = game().registry().find(t.impact);
    if (!kind) return;
    double ix = x, iy = y;
    int at_depth = t.impact_depth;
    if (end == game::ShotEnd::ground) ix += image_xscale;
    if (end == game::ShotEnd::boss_part)
        at_depth = -100;
    else
        iy += t.impact_dy;
    eng::Instance* impact = game().create(*kind, ix, iy);
    impact->image_xscale = image_xscale;
    impact->depth = at_depth;
}

void gun_bullet::on_step() {
    if (game::pause_freeze(*this)) return;
    ++age;
    const BulletTraits& t = traits();
    before_tests();
    // Keeping vy lets the drift a side pellet has just set in before_tests survive.
    if (body) body->set_velocity(t.speed * image_xscale, body->vy());

    // Removal waits for the last test, so two ends in one step leave two impacts and destroy runs
    // once.
    bool gone = false;
    for (game::ShotEnd end : game::shot_damage(*this, rule())) {
        make_impact(end);
        gone = true;
    }
    // Age is raised first, so a range of 10 ends the pellet on its tenth flown step.
    if (!gone && t.range > 0 && age >= t.range) {
        make_impact(game::ShotEnd::ground);
        gone = true;
    }
    if (ends_at_view_edge() && game::beyond_view(game(), x, t.rack ? rack_margin : four_gun_margin))
        gone = true;
    // Nothing else would ever remove a bullet that left the room unseen.
    if (game::out_of_room(*this)) gone = true;
    if (gone) destroy();
}

const BulletTraits& gun4effect2::traits() const {
    static const BulletTraits t{
        5, bullet_damage::fixed<6>, bullet_damage::fixed<6>, true, "gun4effect3", 0, -100, 10};
    return t;
}

void gun4effect2::before_tests() {
    if (age != 1) return;
    // The spread starts where the centre pellet is now, one step behind it.
    for (const char* side : {"gun4effect22", "gun4effect21"}) {
        eng::Instance* p = game().create(side, x, y);
        p->image_xscale = image_xscale;
        p->depth = depth + 1;
    }
}

// This kind's registry row holds only the drift, so the shared numbers stand here.
const BulletTraits& gun4_side_pellet::traits() const {
    static const BulletTraits t{
        5, bullet_damage::fixed<6>, bullet_damage::fixed<6>, true, "gun4effect3", 0, -100, 9};
    return t;
}

void gun4_side_pellet::fields(eng::FieldVisitor& v) {
    gun_bullet::fields(v);
    v("a", a);
}

void gun4_side_pellet::before_tests() {
    // Ages 1 and 2 give 0; from age 3 the row's drift applies, 0.5 down or 0.5 up.
    a = age > pellet_level_steps ? kind().variant<Params>().drift : 0;
    if (body) body->set_velocity(body->vx(), a);
}
