/*
 * Draws a shop slot and turns a tap on it into selecting or buying the look it shows. The look is
 * worked out from slot and page at each use, and ownership is read from the save store, so drawing
 * and tapping agree. A purchase checks the coin pair, pays, marks the look as owned and saves.
 */
#include "game/shop/buy_char.h"

#include <string>

#include "engine/core/game.h"
#include "engine/outside/outside.h"
#include "game/globals.h"
#include "game/shop/shop_prices.h"
#include "game/shop/shop_tabs.h"
#include "game/startup/coins.h"
#include "game/startup/save_store.h"

namespace {

// where the look stands and its label begins, from the slot's corner
constexpr double look_dx = 35, look_dy = 30;
constexpr double label_dx = 8, label_dy = 39;

}  // namespace

namespace game {

bool owns_look(int look) {
    auto sale = shop::for_sale(look);
    return !sale || save_store().has(sale->key);
}

void coin_integrity_test(eng::Game& g) {
    if (coins_match()) return;
    if (g.system() == eng::System::android)
        g.outside().analytics("error_miss_match_coin", "error_miss_match_coin",
                              "error_miss_match_coin", "error_miss_match_coin");
    g.debug("##############Error: Miss match coin!");
    global.coina = 0;
    global.coinb = 0;
}

}  // namespace game

// Slot 3 gives look 3, or look 9 on page 2.
int buy_char::look() const {
    int slot = kind().variant<Params>().slot;
    return game::shop_page(game()) == 2 ? slot + per_page : slot;
}

void buy_char::on_create() {
    RoomButton::on_create();
    visible = game::char_tab_current(game());
}

void buy_char::on_step() {
    visible = game::char_tab_current(game());
}

void buy_char::on_draw() {
    draw_self();
    const eng::Sprite& pic = game().sprites().get("char_shop" + std::to_string(look()));
    game().renderer().draw_sprite(pic, 0, x + look_dx, y + look_dy, eng::SpriteDraw{});
}

void buy_char::on_draw_gui() {
    int shown = look();
    eng::TextStyle style;
    style.font = "font021";
    style.xscale = style.yscale = 3;
    style.color = eng::colors::white;
    std::string label = "Selected";
    // Ownership is tested before selection, so a look not yet owned shows its price even if
    // char_num names it.
    if (!game::owns_look(shown)) {
        label = "500Coin";
        style.color = eng::colors::yellow;
    } else if (shown != global.char_num) {
        label = "Unlocked";
    }
    // The GUI layer is drawn at three times room scale: x = 10 puts the label at (10 + 8) * 3 =
    // 54. Only y is taken relative to the view.
    game().renderer().draw_text((x + label_dx) * 3, (y + label_dy - game().view().y) * 3, label,
                                style);
}

void buy_char::act() {
    eng::Game& g = game();
    if (kind().variant<Params>().clicks) game::menu_sound(g, "s_char_menu_click");
    int shown = look();
    if (game::owns_look(shown)) {
        global.char_num = shown;
        game::save_store().set(game::save_key::char_num, shown);
        game::save_store().save();
        return;
    }
    buy(shown);
}

// Relies on act having found the look not owned, which means for_sale returned a sale to read the
// key from. Buying does not select the look; that takes another tap.
void buy_char::buy(int shown) {
    eng::Game& g = game();
    game::coin_integrity_test(g);
    auto sale = game::shop::for_sale(shown);
    game::SaveStore& store = game::save_store();
    if (global.coina >= game::shop::look_price) {
        game::coin_change(-game::shop::look_price);
        store.set(sale->key, game::look_owned);
        if (g.system() == eng::System::android) g.outside().analytics(sale->event, "", "", "");
    } else {
        game::menu_sound(g, "s_char_menu_click_error");
    }
    // Stored even when the payment was refused, because the integrity test may have set both coins
    // to 0.
    game::coins_store(store);
    store.save();
}
