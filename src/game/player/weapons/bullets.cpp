#include "game/player/weapons/bullets.h"

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/level/physics_categories.h"

namespace {

constexpr double four_gun_margin = 1;
constexpr double rack_margin = 10;

double gun1_dame() {
    return global.Gun1_dame;
}
double gun2_dame() {
    return global.Gun2_dame;
}
double gun3_dame() {
    return global.Gun3_dame;
}
double gun4_dame() {
    return global.Gun4_dame;
}
// Gun 4 is tuned against bosses on its own: its upgrades never reach them.
double gun4_boss_dame() {
    return 14;
}

template <int N>
double fixed() {
    return N;
}

// Side pellets fly level this many steps before they drift.
constexpr int pellet_level_steps = 2;

}  // namespace

void gun_bullet::on_create() {
    set_sprite(sprite_name());
    image_speed = 1;
    eng::BodyDef def;
    def.type = eng::BodyType::dynamic;
    def.x = x;
    def.y = y;
    def.fixed_rotation = true;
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
    if (global.c_gamepause == 1) {
        if (body) body->set_active(false);
        game().deactivate(*this);
        return;
    }
    if (body) body->set_active(true);
    ++age;
    const BulletTraits& t = traits();
    before_tests();
    if (body) body->set_velocity(t.speed * image_xscale, body->vy());

    bool gone = false;
    for (game::ShotEnd end : game::shot_damage(*this, rule())) {
        make_impact(end);
        gone = true;
    }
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

const BulletTraits& gun3effect2::traits() const {
    static const BulletTraits t{7, gun1_dame, gun1_dame, false, "gun3effect3"};
    return t;
}
const BulletTraits& gun7effect2::traits() const {
    static const BulletTraits t{7, gun2_dame, gun2_dame, false, "gun7effect3"};
    return t;
}
const BulletTraits& gun8effect2::traits() const {
    static const BulletTraits t{7, gun3_dame, gun3_dame, false, "gun8effect3"};
    return t;
}
const BulletTraits& gun9effect2::traits() const {
    static const BulletTraits t{7, gun4_dame, gun4_boss_dame, false, "gun9effect3"};
    return t;
}

const BulletTraits& gun1effect2::traits() const {
    static const BulletTraits t{4, fixed<5>, fixed<5>, true, "gun1effect3", -1};
    return t;
}
const BulletTraits& gun2effect2::traits() const {
    static const BulletTraits t{4, fixed<7>, fixed<7>, true, "gun2effect3"};
    return t;
}
const BulletTraits& gun5effect2::traits() const {
    static const BulletTraits t{5, fixed<10>, fixed<10>, true, "gun5effect3"};
    return t;
}
const BulletTraits& gun6effect2::traits() const {
    // The rocket's blast sits behind the soldier unless it hits a boss.
    static const BulletTraits t{4, fixed<25>, fixed<25>, true, "gun6effect3", 0, -2};
    return t;
}

const BulletTraits& gun4effect2::traits() const {
    static const BulletTraits t{5, fixed<6>, fixed<6>, true, "gun4effect3", 0, -100, 10};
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

const BulletTraits& gun4_side_pellet::traits() const {
    static const BulletTraits t{5, fixed<6>, fixed<6>, true, "gun4effect3", 0, -100, 9};
    return t;
}

void gun4_side_pellet::fields(eng::FieldVisitor& v) {
    gun_bullet::fields(v);
    v("a", a);
}

void gun4_side_pellet::before_tests() {
    a = age > pellet_level_steps ? drift() : 0;
    if (body) body->set_velocity(body->vx(), a);
}
