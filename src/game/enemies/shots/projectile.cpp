/*
 * Carries the step that enemy shots share, their test against the soldier, their physics box and
 * the timing of a muzzle. A kind supplies its rules() and overrides hooks such as fly() and
 * burst(), while on_step() fixes the order in which they run.
 */
#include "game/enemies/shots/projectile.h"

#include <numbers>

#include "engine/core/game.h"
#include "engine/physics/physics.h"
#include "game/level/block.h"
#include "game/level/physics_categories.h"
#include "game/level/water/splash.h"
#include "game/pause_freeze.h"
#include "game/player/char_.h"
#include "game/player/weapons/shot_damage.h"

namespace game {

namespace {

// The knock-back of a shell that reaches him, world units.
constexpr double knock = 500;

bool bursts(BurstsOn on, bool was_vulnerable) {
    switch (on) {
        case BurstsOn::never:
            return false;
        case BurstsOn::any:
            return true;
        case BurstsOn::vulnerable:
            return was_vulnerable;
        case BurstsOn::hurt:
            return !was_vulnerable;
    }
    return false;
}

}  // namespace

// A soldier at x = 90 hit by a shell at 100 is pushed left with -500; at equal x he goes right.
// The negative force_y lifts him, as y grows downwards.
void shell_hurts(char_& player, const eng::Instance& shell) {
    HurtSource src;
    src.force_x = player.x < shell.x ? -knock : knock;
    src.force_y = -knock;
    player.hurt(src);
}

void Projectile::on_step() {
    if (pause_freeze(*this)) return;
    if (out_of_room(*this)) {
        destroy();
        return;
    }
    fly();
    const ProjectileRules& r = rules();
    if (r.ends_on_ground && place_meeting<block>(x, y)) {
        on_ground();
        return;
    }
    // Stopping here keeps a shot that has burst on the soldier from splashing or running its own
    // tests as well.
    if (test_player()) return;
    if (r.drowns && splash_if_in_water(*this)) return;
    after();
}

// Hurting and bursting are separate answers. With BurstsOn::hurt and hit at 0 he is hurt, yet this
// returns false and the shot goes on to the water test.
bool Projectile::test_player() {
    char_* player = find_player(game());
    if (!player || !touches(*player)) return false;
    const ProjectileRules& r = rules();
    // Whether it bursts is judged on the soldier as it found him, before its own hurt.
    const bool was_vulnerable = player->hit == 0;
    if (r.hurts && was_vulnerable) shell_hurts(*player, *this);
    if (!bursts(r.bursts_on, was_vulnerable)) return false;
    on_player(*player);
    return true;
}

bool Projectile::touches(const char_& player) const {
    return place_meeting<char_>(x, y) == &player;
}

void Projectile::make_box(double w, double h, double mass_kg, bool gravity, uint16_t meets) {
    eng::BodyDef def = eng::body_at(eng::BodyType::dynamic, x, y);
    def.category = cat::shell;
    def.mask = meets;
    def.fixed_rotation = true;
    def.gravity = gravity;
    eng::ShapeDef box;
    box.kind = eng::ShapeDef::Kind::box;
    box.width = w;
    box.height = h;
    const double area_m2 =
        (w / eng::PhysicsScale::pixels_per_metre) * (h / eng::PhysicsScale::pixels_per_metre);
    // The density is worked back from the wanted mass, so a box of another size keeps its mass_kg.
    // Both sides must be above zero, or the area divides by zero.
    box.density = mass_kg / area_m2;
    def.shapes.push_back(box);
    body = game().physics().create_body(this, def);
}

// A muzzle that overrides this must call it, or neither alarm is set.
void Muzzle::on_create() {
    alarm[shot_alarm] = 1;
    alarm[end_alarm] = 3;
}

void Muzzle::on_alarm(int n) {
    if (n == shot_alarm)
        make_shot();
    else if (n == end_alarm)
        destroy();
}

}  // namespace game
