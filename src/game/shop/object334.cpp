#include "game/shop/object334.h"

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/player/char_draw_gui.h"

void object334::on_create() {
    set_sprite("spr_shop_header");
    image_speed = 0;
}

void object334::on_draw_gui() {
    // the picture's origin (top centre) puts it in the middle
    game::draw_gui_sprite(game(), "spr_shop_header", 0, global.width * 3 / 2.0, 0);
}
