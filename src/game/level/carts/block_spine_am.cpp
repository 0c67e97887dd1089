#include "game/level/carts/block_spine_am.h"
#include "engine/core/game.h"

#include "game/globals.h"
#include "game/level/physics_categories.h"
#include "game/pause_freeze.h"

void block_spine_am::on_create() {
    set_sprite("spine_am");
    image_speed = 0;
    // Kinematic like its cart: the soldier's weight never presses it into the spikes,
    // and it slides through the tiles the cart rolls through.
    eng::BodyDef def = eng::body_at(eng::BodyType::kinematic, x, y);
    def.gravity = false;
    def.category = game::cat::ground;
    def.mask = game::cat::all;
    eng::ShapeDef plate;
    plate.width = width;
    plate.height = height;
    plate.offset_x = 0;
    plate.offset_y = -height / 2;  // the origin is its bottom middle, on the cart's top
    def.shapes.push_back(plate);
    body = game().physics().create_body(this, def);
}

void block_spine_am::on_begin_step() {
    if (game::pause_freeze(*this)) return;
}
