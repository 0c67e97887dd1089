/*
 * Keeps the shop's tab and page state inside the room's own objects: the coin tab's frame tells
 * which tab is current, and object342 holds the page. A pointer entering either tab rewrites the
 * frames of both, and the arrows read the coin tab's frame again each step to show or hide
 * themselves.
 */
#include "game/shop/shop_tabs.h"

#include "engine/core/game.h"

namespace {

// Tab frames: 0 marks the current tab, 1 the other.
constexpr int current = 0, other = 1;

void make_current(eng::Game& g, bool coin_tab) {
    for (eng::Instance* t : g.all<object_coin_tab>()) t->image_index = coin_tab ? current : other;
    for (eng::Instance* t : g.all<object_char_tap>()) t->image_index = coin_tab ? other : current;
}

}  // namespace

void object_coin_tab::on_create() {
    set_sprite("spr_shop_coin_tab");
    image_speed = 0;
    image_index = current;
}

void object_coin_tab::on_pointer_entered() {
    make_current(game(), true);
}

void object_char_tap::on_create() {
    set_sprite("spr_shop_char_tab");
    image_speed = 0;
    image_index = other;
}

void object_char_tap::on_pointer_entered() {
    make_current(game(), false);
}

namespace game {

// A room without a coin tab answers false, so arrows there stay hidden.
bool char_tab_current(eng::Game& g) {
    const object_coin_tab* tab = g.first<object_coin_tab>();
    return tab && tab->frame() == other;
}

int shop_page(eng::Game& g) {
    const object342* arrow = g.first<object342>();
    return arrow ? arrow->page : 1;
}

void PageArrow::on_create() {
    RoomButton::on_create();
    visible = char_tab_current(game());
}

void PageArrow::on_step() {
    visible = char_tab_current(game());
}

void PageArrow::act() {
    menu_sound(game(), "s_char_menu_click");
    // Both arrows run this, so the mirrored one also turns object342's page.
    if (object342* holder = game().first<object342>()) holder->page = holder->page == 1 ? 2 : 1;
}

}  // namespace game

void object3421::on_create() {
    PageArrow::on_create();
    image_xscale = -1;
}
