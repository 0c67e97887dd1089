#include "game/level/block.h"

#include <cmath>

#include "game/level/physics_categories.h"

namespace {

// The wall reaches this far above and below the player's start, whatever the room.
constexpr double wall_spare = 64;

}  // namespace

void block::on_create() {
    // Tiles painted in a layer arrive with the sheet already chosen; placed ones do not.
    if (!sprite) set_sprite("spr_block");
    image_speed = 0;
    make_tile_body();
}

void block::make_tile_body() {
    eng::BodyDef def;
    def.type = eng::BodyType::static_body;
    def.x = x;
    def.y = y;
    def.category = game::cat::ground;
    def.mask = game::cat::all;
    eng::ShapeDef box;
    box.kind = eng::ShapeDef::Kind::box;
    box.width = 16 * std::abs(image_xscale);
    box.height = 16 * std::abs(image_yscale);
    box.offset_x = 8 * image_xscale;
    box.offset_y = 8 * image_yscale;
    def.shapes.push_back(box);
    body = game().physics().create_body(this, def);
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

    eng::BodyDef def;
    def.type = eng::BodyType::static_body;
    def.x = x;
    def.y = y;
    def.category = game::cat::ground;
    def.mask = game::cat::all;
    eng::ShapeDef box;
    box.kind = eng::ShapeDef::Kind::box;
    box.width = 16;
    box.height = 2 * reach;
    box.offset_x = 8;
    box.offset_y = 0;
    def.shapes.push_back(box);
    body = game().physics().create_body(this, def);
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
