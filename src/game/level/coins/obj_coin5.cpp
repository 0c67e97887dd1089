#include "game/level/coins/obj_coin5.h"

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/level/physics_categories.h"
#include "game/level/water/splash.h"
#include "game/player/char_.h"
#include "game/startup/coins.h"

namespace {

constexpr double pop_force = -700;  // world units, upward
// With this mass the pop leaves at about 3 px per step and rises some 27 px
// under the world's gravity of 1/6 px per step squared before falling back.
constexpr double mass_kg = 2.0;
constexpr double radius = 5;  // pixels
constexpr double restitution = 0.3;
constexpr double friction = 0.6;
constexpr int sparkle_depth = -99;
// How far past the room's sides or bottom a coin may fly before it is gone for good.
constexpr double outside_margin = 32;

double circle_density(double mass, double radius_px) {
    const double r = radius_px / eng::PhysicsScale::pixels_per_metre;
    return mass / (3.14159265358979323846 * r * r);
}

}  // namespace

void obj_coin5::on_create() {
    set_sprite("spr_coin");
    eng::BodyDef def = eng::body_at(eng::BodyType::dynamic, x, y);
    def.category = game::cat::coin;
    def.mask = game::cat::ground;
    eng::ShapeDef disc;
    disc.kind = eng::ShapeDef::Kind::circle;
    disc.radius = radius;
    disc.density = circle_density(mass_kg, radius);
    disc.friction = friction;
    disc.restitution = restitution;
    def.shapes.push_back(disc);
    body = game().physics().create_body(this, def);
    body->apply_force(x, y, 0, pop_force);
}

void obj_coin5::on_step() {
    if (global.c_gamepause == 1) {
        game().deactivate(*this);
        return;
    }
    if (picked_up()) sparkle();
    if (game::splash_if_in_water(*this)) return;
    if (left_room()) destroy();
}

bool obj_coin5::picked_up() {
    if (is_sparkle()) return false;
    if (!place_meeting<char_>(x, y)) return false;
    if (global.sfx == 1) game().audio().play_sound("s_coin", 51, false);
    game::coin_change(value);
    return true;
}

bool obj_coin5::left_room() {
    return y > game().room_height() + outside_margin || x < -outside_margin ||
           x > game().room_width() + outside_margin;
}

bool obj_coin5::is_sparkle() const {
    return sprite && sprite->name == "coin_effect";
}

void obj_coin5::sparkle() {
    if (is_sparkle()) return;
    set_sprite("coin_effect");
    image_index = 0;
    depth = sparkle_depth;
}

void obj_coin5::on_animation_end() {
    if (is_sparkle()) destroy();
}
