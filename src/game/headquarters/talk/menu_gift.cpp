#include "game/headquarters/talk/menu_gift.h"

#include "game/globals.h"
#include "game/player/char_draw_gui.h"
#include "game/startup/coins.h"
#include "game/startup/save_store.h"

namespace {

// the soldier talking to a member stands in front of it
constexpr int behind_player = 5;
constexpr int coin_priority = 51;

}  // namespace

void menu_gift::fields(eng::FieldVisitor& v) {
    menu_help::fields(v);
    v("coin_give", coin_give);
}

void menu_gift::on_create() {
    depth = behind_player;
    Frame f;
    f.y2 = 140;
    f.facing = Facing::none;
    setup(f);
    message = "Hey, Thank for playing. Here's a little gift for you. Come back tomorrow, ok!";
    set_sprite("spr_hq_gift");
    image_speed = 0;

    const game::SaveStore& store = game::save_store();
    // missing keys read as their defaults: no gift yet, and no day
    global.gift_nump = store.get_int(game::save_key::gift_nump);
    global.current_day1 = store.get_int(game::save_key::current_day1);
    if (global.current_day1 == game().date().day || global.gift_nump >= gifts_max) {
        destroy();
        return;
    }
    coin_give = global.gift_nump == 0 ? first_gift : later_gift;
}

void menu_gift::on_draw_gui() {
    menu_help::on_draw_gui();
    if (!alive() || active != 1 || i < static_cast<int>(message.size())) return;
    eng::TextStyle style;
    style.font = "font0";
    style.color = eng::colors::yellow;
    game().renderer().draw_text(x1 + 40, y1 + 60, "+" + std::to_string(static_cast<int>(coin_give)),
                                style);
    game::draw_gui_sprite(game(), "sprite99", 0, x1 + 90, y1 + 45);
}

void menu_gift::confirm() {
    global.gift_nump += 1;
    game::coin_change(coin_give);
    game::SaveStore& store = game::save_store();
    game::coins_store(store);
    store.set(game::save_key::gift_nump, global.gift_nump);
    store.set(game::save_key::current_day1, game().date().day);
    store.save();
    if (global.sfx == 1) game().audio().play_sound("s_coin", coin_priority, false);
    // Gone without a fresh copy: the next entry's creation test keeps it away today.
    active = 0;
    hand_back_control(game());
    destroy();
}
