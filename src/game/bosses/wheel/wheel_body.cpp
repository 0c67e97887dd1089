/*
 * Builds a round body from a wanted mass instead of a density, so a mass can be tuned without
 * regard to the radius.
 */
#include "game/bosses/wheel/wheel_body.h"

#include <numbers>

#include "engine/core/game.h"

namespace wheel_tuning {

eng::Body* make_disc(eng::Instance& owner, double radius, double lift, double mass_kg,
                     uint16_t category, uint16_t mask, double friction) {
    eng::BodyDef def = eng::body_at(eng::BodyType::dynamic, owner.x, owner.y);
    def.category = category;
    def.mask = mask;
    eng::ShapeDef disc;
    disc.kind = eng::ShapeDef::Kind::circle;
    disc.radius = radius;
    // The disc's bottom meets the origin only when lift equals radius, as with the pilot's 5 and
    // 5.
    disc.offset_y = -lift;
    const double r_m = radius / eng::PhysicsScale::pixels_per_metre;
    // Mass divided by the disc's area in square metres; the radius must not be zero.
    disc.density = mass_kg / (std::numbers::pi * r_m * r_m);
    disc.friction = friction;
    def.shapes.push_back(disc);
    return owner.game().physics().create_body(&owner, def);
}

}  // namespace wheel_tuning
