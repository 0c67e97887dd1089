/*
 * Turns an instance's sprite box into a gravity-free ground body and into whole-pixel edges for
 * marker tests.
 */
#include "game/level/platforms/platform_body.h"

#include <cmath>

#include "engine/core/game.h"
#include "game/level/physics_categories.h"

namespace game {

eng::Body* platform_body(eng::Instance& owner, eng::BodyType type) {
    const eng::Box box = owner.bbox();
    eng::BodyDef def;
    def.type = type;
    def.x = owner.x;
    def.y = owner.y;
    def.gravity = false;
    def.category = cat::ground;
    def.mask = cat::all;
    eng::ShapeDef shape;
    shape.kind = eng::ShapeDef::Kind::box;
    shape.width = box.right - box.left;
    shape.height = box.bottom - box.top;
    // The shape is placed by its centre, so a 48 x 16 box with its origin at the top left gets
    // offsets 24 and 8.
    shape.offset_x = (box.left + box.right) / 2 - owner.x;
    shape.offset_y = (box.top + box.bottom) / 2 - owner.y;
    def.shapes.push_back(shape);
    return owner.game().physics().create_body(&owner, def);
}

PixelEdges pixel_edges(const eng::Instance& inst) {
    const eng::Box b = inst.bbox();
    // A box from 32 to 80 covers columns 32 to 79.
    return {std::round(b.left), std::round(b.top), std::round(b.right) - 1,
            std::round(b.bottom) - 1};
}

}  // namespace game
