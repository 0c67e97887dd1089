#include "game/level/block.h"

#include <cmath>

#include "engine/core/game.h"
#include "game/level/physics_categories.h"

namespace {

// The wall reaches this far above and below the player's start, whatever the room.
constexpr double wall_spare = 64;

/** A static ground box of w x h pixels, its centre (cx, cy) from the owner's origin. */
eng::Body* ground_box(eng::Instance& owner, double w, double h, double cx, double cy) {
    eng::BodyDef def;
    def.type = eng::BodyType::static_body;
    def.x = owner.x;
    def.y = owner.y;
    def.category = game::cat::ground;
    def.mask = game::cat::all;
    eng::ShapeDef box;
    box.kind = eng::ShapeDef::Kind::box;
    box.width = w;
    box.height = h;
    box.offset_x = cx;
    box.offset_y = cy;
    def.shapes.push_back(box);
    return owner.game().physics().create_body(&owner, def);
}

}  // namespace

void block::on_create() {
    // Tiles painted in a layer arrive with the sheet already chosen; placed ones do not.
    if (!sprite) set_sprite("spr_block");
    image_speed = 0;
    make_tile_body();
}

void block::make_tile_body() {
    body = ground_box(*this, 16 * std::abs(image_xscale), 16 * std::abs(image_yscale),
                      8 * image_xscale, 8 * image_yscale);
}

void block::fit_body() {
    if (body) game().physics().destroy_body(body);
    body = nullptr;
    make_tile_body();
    // The caller's event refreshes only the caller's place in the query grid.
    game().collision().update(*this);
}

void block_cant_go::on_create() {
    set_sprite("spr_block_cant_go");
    image_speed = 0;
    visible = false;
    // A 16 x 16 cell centred on its origin, stretched to cover the room's height
    // twice over so it stands wherever the player starts.
    double reach = game().room_height() + wall_spare;
    image_yscale = 2 * reach / sprite->height;
    body = ground_box(*this, 16, 2 * reach, 8, 0);
}

void trap_stop_block::on_create() {
    set_sprite("spr_stop_block");
    image_speed = 0;
    visible = false;
}

void jet_stop_block::on_create() {
    set_sprite("spr_jet_stop_block");
    image_speed = 0;
    visible = false;
}
