/*
 * Turns a wanted mass into a physics body by working out the density that the fixed outline needs.
 */
#include "game/player/tutorial/soldier_body.h"

#include "engine/core/game.h"
#include "game/player/physics_tuning.h"

namespace game {

void make_soldier_body(eng::Instance& self, const SoldierBody& b) {
    namespace t = player_tuning;
    // y grows downwards and the origin is at the feet, so the negative foot lies slightly above
    // it.
    const double w = t::body_half_width, c = t::foot_chamfer, foot = -t::foot_lift;
    eng::ShapeDef shape;
    shape.kind = eng::ShapeDef::Kind::polygon;
    shape.points = {-w,    t::body_top, w,      t::body_top, w,  foot - c,
                    w - c, foot,        -w + c, foot,        -w, foot - c};
    // The rectangle less its two cut lower corners, each c * c / 2. With w 5, height 20 and c 2
    // that is 200 - 4 = 196 square pixels.
    const double area_px = 2 * w * (foot - t::body_top) - c * c;
    const double ppm = eng::PhysicsScale::pixels_per_metre;
    shape.density = b.mass_kg / (area_px / (ppm * ppm));
    shape.friction = b.friction;
    eng::BodyDef def = eng::body_at(eng::BodyType::dynamic, self.x, self.y);
    def.category = b.category;
    def.mask = b.mask;
    def.shapes.push_back(shape);
    self.body = self.game().physics().create_body(&self, def);
}

}  // namespace game
