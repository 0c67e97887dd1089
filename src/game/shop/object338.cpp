#include "game/shop/object338.h"

#include "engine/core/game.h"
#include "engine/outside/outside.h"
#include "game/globals.h"
#include "game/player/char_draw_gui.h"
#include "game/startup/ads_clock.h"
#include "game/startup/fades.h"

void object338::on_create() {
    RoomButton::on_create();
    fit_camera();
    active = 0;
    if (game().system() == eng::System::android)
        game().outside().analytics("enter_shop", "enter_shop", "enter_shop", "enter_shop");
    game::interstitial_gate(game());
}

void object338::fit_camera() {
    eng::View& view = game().view();
    view.width = global.width;
    view.height = global.heigh;
    game().set_gui_size(global.width * 3, global.heigh * 3);
    // the rooms are laid out for a 160-high view: a taller one opens evenly above and below
    view.x = 0;
    view.y = -(global.heigh - 160) / 2.0;
}

void object338::on_step() {
    game::ads_clock_advance(game());
}

void object338::act() {
    if (active != 0) return;
    game::menu_sound(game(), "s_char_menu_click");
    if (auto* black = game().create<room_go_to_black>(x, y)) {
        black->depth = depth;
        black->room_go = title_room;
    }
    active = 1;
}

void object338::on_draw_gui() {
    eng::Game& g = game();
    // a shop has no damage to show: every heart of the maximum is full
    game::draw_hud_hearts(g, global.char_hp, global.char_hp);
    game::draw_hud_coins(g);
}
