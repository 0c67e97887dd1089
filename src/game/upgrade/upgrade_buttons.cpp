/*
 * Runs the equip, upgrade and buy buttons. Each on_step() sets visible from the chosen item, and
 * the base class calls act() only while the button is visible. A purchase goes through pay()
 * first, then records what was bought, and saves the store last; a failed payment opens the coin
 * panel instead and still saves.
 */
#include "game/upgrade/upgrade_buttons.h"

#include <string>

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/startup/save_store.h"
#include "game/upgrade/carousel.h"
#include "game/upgrade/obj_buy_coin_link.h"
#include "game/upgrade/payment.h"
#include "game/upgrade/upgrade_prices.h"

namespace {

using namespace game::upgrade;

constexpr eng::Color label_yellow{255, 255, 0, 255};
constexpr double label_scale = 2;

void draw_label(eng::Game& g, const std::string& text) {
    double lx = 0, ly = 0;
    label_point(g, lx, ly);
    eng::TextStyle style;
    style.font = "font021";
    style.color = label_yellow;
    style.xscale = style.yscale = label_scale;
    g.renderer().draw_text(lx, ly, text, style);
}

void open_panel(eng::Instance& button) {
    error_sound(button.game());
    // The panel draws itself at its own px() and py(), so the button's position does not decide
    // where it appears.
    button.game().create<obj_buy_coin_link>(button.x, button.y);
}

const char* upgrade_event(int item) {
    static constexpr const char* events[item_count] = {
        "upgrade_gun1", "upgrade_gun2", "upgrade_gun3",
        "upgrade_gun4", "upgrade_hp",   "upgrade_bomb_dame",
    };
    return events[object351_main::wrap(item) - 1];
}

}  // namespace

namespace game::upgrade {

void label_point(eng::Game& g, double& lx, double& ly) {
    const object351_main* m = carousel(g);
    const double mx = m ? m->x : 0, my = m ? m->y : 0;
    // One room pixel is three GUI pixels. A centre at x 100 puts the label at (100 + 8) * 3 = 324;
    // the height is first made relative to the view.
    lx = (mx + 8) * 3;
    ly = (my + 39 - g.view().y) * 3;
}

}  // namespace game::upgrade

// ---------------------------------------------------------------- equip

bool object358::offered(int item) {
    return item >= 1 && item <= gun_count && gun_owned(item) && global.gun_num != item;
}

void object358::on_step() {
    visible = offered(chosen_item(game()));
}

void object358::act() {
    const int item = chosen_item(game());
    // Visibility dates from the last step and the choice may have changed since, so the offer is
    // tested again.
    if (!offered(item)) return;
    click_sound(game());
    global.gun_num = item;
    game::SaveStore& store = game::save_store();
    store.set(game::save_key::gun_num, item);
    store.save();
}

// ---------------------------------------------------------------- upgrade

void object3581::on_step() {
    // No price means no button: the item is at its cap, off its ladder or a gun not owned.
    visible = upgrade_price(chosen_item(game())).has_value();
}

void object3581::on_draw_gui() {
    if (!visible) return;
    const auto p = upgrade_price(chosen_item(game()));
    if (!p) return;
    price = *p;
    draw_label(game(), "Up: " + std::to_string(price) + " Coin");
}

void object3581::act() {
    eng::Game& g = game();
    const int item = chosen_item(g);
    // a value without a price is never charged: nothing happens
    const auto p = upgrade_price(item);
    if (!p) return;
    price = *p;
    game::SaveStore& store = game::save_store();
    if (pay(g, price)) {
        apply_upgrade(item);
        tell(g, upgrade_event(item));
        click_sound(g);
    } else {
        open_panel(*this);
    }
    // One save serves both outcomes: pay() has put the coins into the store, and a paid upgrade
    // has added its new value.
    store.save();
}

// ---------------------------------------------------------------- buy

void obj_buy::on_step() {
    // An unowned gun 2 has no upgrade price, so this label and the upgrade label, which share one
    // point, do not compete for it.
    visible = chosen_item(game()) == 2 && !gun_owned(2);
}

void obj_buy::on_draw_gui() {
    if (visible) draw_label(game(), "Buy: " + std::to_string(gun2_price) + " Coin");
}

void obj_buy::act() {
    eng::Game& g = game();
    // Keeps a second release from charging for the gun again.
    if (gun_owned(2)) return;
    game::SaveStore& store = game::save_store();
    if (pay(g, gun2_price)) {
        // gun_owned(2) asks only whether this key exists, so writing it is what ends the offer.
        store.set(game::save_key::shop_gun7, gun2_owned);
        tell(g, "buy_gun_7");
        click_sound(g);
    } else {
        open_panel(*this);
    }
    store.save();
}
