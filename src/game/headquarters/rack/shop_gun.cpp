#include "game/headquarters/rack/shop_gun.h"

#include <string>

#include "game/globals.h"
#include "game/player/char_.h"
#include "game/startup/save_store.h"

namespace {

constexpr int overlays = 4;  // the look table holds the pictures of guns 1 to 4

std::string sprite_of(int gun) {
    return "spr_shop_gun" + std::to_string(gun);
}

}  // namespace

void shop_gun::fields(eng::FieldVisitor& v) {
    rack_item::fields(v);
    v("yset", yset);
}

const game::rack::Gun& shop_gun::gun() const {
    return game::rack::guns[static_cast<std::size_t>(kind().variant<Params>().gun - 1)];
}

bool shop_gun::owned() const {
    return gun().price == 0 || gun_buy == game::rack::rack_owned;
}

void shop_gun::on_create() {
    setup_item(gun().sounds);
    message = gun().message;
    set_sprite(sprite_of(gun().number));
    image_speed = 0;
    // A copy made on closing stands where its predecessor stood: on the rack, since only a
    // gun on the rack can be opened.
    yset = y;
    follow_carried_gun();
}

void shop_gun::on_step() {
    follow_carried_gun();
    pause_and_back_key();
}

void shop_gun::follow_carried_gun() {
    const bool carried = global.gun_num == gun().number;
    visible = !carried;
    y = carried ? off_rack_y : yset;
}

void shop_gun::refresh() {
    gun_buy = game::save_store().get(gun().owned_key);
    string_gun = owned() ? "Select" : "Unlock (" + std::to_string(gun().price) + " Coins)";
}

void shop_gun::confirm() {
    refresh();
    if (owned()) {
        carry();
    } else if (game::rack::enough(gun(), global.coina)) {
        pay(gun().price);
        game::save_store().set(gun().owned_key, game::rack::rack_owned);
        carry();
    } else {
        short_of_coins();
    }
}

void shop_gun::carry() {
    const int n = gun().number;
    global.gun_num = n;
    if (char_* p = game::find_player(game())) {
        // Guns 5 to 9 have no picture of their own on the soldier and show gun 1's, as at his
        // creation.
        const int picture = n <= overlays ? n : 1;
        if (static_cast<std::size_t>(picture) < global.char_gun_aray.size())
            p->C_sprite_gun = global.char_gun_aray[static_cast<std::size_t>(picture)];
        p->guneffect = gun().muzzle;
    }
    game::SaveStore& store = game::save_store();
    store.set(game::save_key::gun_num, n);
    store.save();
    done();
}
