/*
 * Gives a pivot its picture and a static body that collides with nothing, sized from the
 * instance's bounding box.
 */
#include "game/level/swings/trap_swing_center.h"

#include "game/level/physics_categories.h"
#include "game/level/swings/swing_motion.h"

void trap_swing_center::on_create() {
    set_sprite(params().sprite);
    image_speed = 0;
    if (params().own_depth) depth = params().depth;
    eng::BodyDef def = eng::body_at(eng::BodyType::static_body, x, y);
    // The rope is drawn, not simulated: nothing needs to touch the pivot.
    def.category = game::cat::effect;
    def.mask = 0;
    // The box is in room coordinates but the shape is placed relative to the origin: edges at 92
    // and 108 with x at 100 give width 16 and offset 0.
    const eng::Box b = bbox();
    eng::ShapeDef box;
    box.width = b.right - b.left;
    box.height = b.bottom - b.top;
    box.offset_x = (b.left + b.right) / 2 - x;
    box.offset_y = (b.top + b.bottom) / 2 - y;
    def.shapes.push_back(box);
    body = game().physics().create_body(this, def);
}

void trap_swing_center::on_step() {
    game::physics_pause_freeze(*this);
}
