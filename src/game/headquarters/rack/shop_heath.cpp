/*
 * Sells lasting upgrades of health and bomb damage for coins. refresh() copies the stored level
 * into gun_buy, and at_top() and price_at() judge that copy, so it has to run before them. The
 * messages read the globals instead, which is why upgrade() writes both the global and its key.
 * confirm() then saves once for the whole purchase.
 */
#include "game/headquarters/rack/shop_heath.h"

#include "game/globals.h"
#include "game/player/char_.h"
#include "game/startup/save_store.h"

namespace {

// One above the last level in heart_steps, 4; change them together.
constexpr int full_hearts = 5;
// The last level in bomb_steps plus bomb_step, 60 + 30; the full message spells the number out
// too.
constexpr int top_bomb_damage = 90;

}  // namespace

using game::rack::bomb_steps;
using game::rack::heart_steps;

void upgrade_stand::fields(eng::FieldVisitor& v) {
    rack_item::fields(v);
    v("price", price);
}

void shop_heath::on_create() {
    setup_item(game::rack::stand_sounds);
    set_sprite("spr_shop_heath");
    image_speed = 0.1;
}

std::string shop_heath::current_message() const {
    if (global.char_hp >= full_hearts) return "Extra Health Point  \n -Full 5 Hp ";
    return "Extra Health Point  \n -HP Max: " + std::to_string(global.char_hp) + " -> " +
           std::to_string(global.char_hp + 1);
}

double shop_heath::level() const {
    return game::save_store().get(game::save_key::hp);
}

// Health 4 can still be raised, for 2000; 5 is past the last row.
bool shop_heath::at_top() const {
    return game::rack::past_last_step(heart_steps, gun_buy);
}

int shop_heath::price_at() const {
    return game::rack::step_for(heart_steps, gun_buy).price;
}

void shop_heath::upgrade() {
    global.char_hp += 1;
    // A living soldier is also healed: with 1 of 4 hearts left he ends at 5 of 5.
    if (char_* p = game::find_player(game())) p->hp = p->hpmax = global.char_hp;
    game::save_store().set(game::save_key::hp, global.char_hp);
}

void upgrade_stand::refresh() {
    gun_buy = level();
    price = price_at();
    // The cast keeps decimals out of the label, since price is a double.
    string_gun =
        at_top() ? "Select" : "Upgrade (" + std::to_string(static_cast<int>(price)) + "Coins)";
}

void upgrade_stand::confirm() {
    // Charges by the level stored now, not by what the label last showed.
    refresh();
    if (at_top()) {
        done();
    } else if (global.coina >= price) {
        pay(price);
        upgrade();
        game::SaveStore& store = game::save_store();
        store.set(game::save_key::gun_num, global.gun_num);
        store.save();
        done();
    } else {
        short_of_coins();
    }
}

// ---------------------------------------------------------------- the bomb stand

void shop_heath1::on_create() {
    setup_item(game::rack::stand_sounds);
    set_sprite("spr_shop_heath1");
    image_speed = 0.1;
}

std::string shop_heath1::current_message() const {
    if (global.boom_dame >= top_bomb_damage) return "Bomb  \n -Dame 90";
    return "Bomb   \n -Dame: " + std::to_string(global.boom_dame) + " -> " +
           std::to_string(global.boom_dame + game::rack::bomb_step);
}

double shop_heath1::level() const {
    return game::save_store().get(game::save_key::bomb_dame);
}

bool shop_heath1::at_top() const {
    return game::rack::past_last_step(bomb_steps, gun_buy);
}

int shop_heath1::price_at() const {
    return game::rack::step_for(bomb_steps, gun_buy).price;
}

void shop_heath1::upgrade() {
    global.boom_dame += game::rack::bomb_step;
    game::save_store().set(game::save_key::bomb_dame, global.boom_dame);
}
