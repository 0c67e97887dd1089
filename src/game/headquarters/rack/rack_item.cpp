#include "game/headquarters/rack/rack_item.h"

#include "game/globals.h"
#include "game/startup/coins.h"
#include "game/startup/save_store.h"

void rack_item::fields(eng::FieldVisitor& v) {
    menu_help::fields(v);
    v("string_gun", string_gun)("gun_buy", gun_buy);
}

void rack_item::setup_item(const game::rack::Sounds& sounds) {
    sounds_ = sounds;
    Frame f;
    f.y2 = panel_bottom;
    f.facing = Facing::none;
    f.close = CloseTest::pressed;
    // the back key's click is this item's own (see on_step)
    f.close_click = false;
    f.move_click = sounds.move;
    setup(f);
    selectmax = 0;
    depth = item_depth;
}

void rack_item::on_step() {
    pause_and_back_key();
}

bool rack_item::pause_and_back_key() {
    if (global.c_gamepause == 1) {
        game().deactivate(*this);
        return false;
    }
    if (active == 1 && close_test()) {
        if (sounds_.close) click(game());
        close();
        return false;
    }
    return true;
}

void rack_item::on_draw_gui() {
    // Messages are plain ASCII: a byte is a character.
    if (active == 1 && i >= static_cast<int>(current_message().size())) refresh();
    menu_help::on_draw_gui();
}

std::vector<menu_help::Row> rack_item::rows() const {
    // the one row is always the selected one
    const std::string text = "> " + string_gun;
    return {{row_x, row_y, text, text}};
}

void rack_item::pay(double price) {
    // Unlike the shop rooms, the rack pays without testing the pair first.
    game::coin_change(-price);
    game::coins_store(game::save_store());
}

void rack_item::confirm_click() const {
    if (sounds_.confirm) click(game());
}

void rack_item::short_of_coins() const {
    if (sounds_.short_of_coins && global.sfx == 1)
        game().audio().play_sound("s_char_menu_click_error", 50, false);
}

void rack_item::done() {
    confirm_click();
    close();
}
