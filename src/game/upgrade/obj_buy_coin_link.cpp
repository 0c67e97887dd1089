#include "game/upgrade/obj_buy_coin_link.h"

#include <algorithm>

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/player/char_draw_gui.h"
#include "game/upgrade/carousel.h"

double obj_buy_coin_link::px() const {
    return global.width * 3.0 / 2 - 126;
}
double obj_buy_coin_link::py() const {
    return global.heigh * 3.0 / 2 - 60;
}

void obj_buy_coin_link::on_create() {
    eng::Game& g = game();
    depth = panel_depth;
    std::vector<eng::Instance*> room;
    for (eng::Instance* i : g.all())
        if (i != this && i->active() && i->visible) room.push_back(i);
    // larger depths first, creation order among equals, as the room draws them
    std::stable_sort(room.begin(), room.end(), [](const eng::Instance* a, const eng::Instance* b) {
        return a->depth > b->depth;
    });
    for (eng::Instance* i : room) frozen_.push_back(i->handle());

    take_snapshot();
    freeze_others();
    std::vector<eng::Instance*> headers;
    for (eng::Instance* i : g.ordered())
        if (i->alive() && i->is<object3341>()) headers.push_back(i);
    for (eng::Instance* h : headers) g.activate(*h);
    add_key(px() + 213, py() + 9, 36, 36, key_close);
    add_key(px() + 285, py() + 65, 90, 90, key_shop);
}

void obj_buy_coin_link::on_step() {
    eng::Input& in = game().input();
    if (in.released(key_close)) {
        close();
        return;
    }
    // Keys stay while the shop cannot be entered, so the panel can still be closed.
    if (in.released(key_shop) && game().goto_room("shop")) delete_keys();
}

void obj_buy_coin_link::on_draw() {
    // The frozen room still draws through the panel, so a copy of the screen taken again
    // after a lost one shows the room and not an empty frame.
    eng::Game& g = game();
    for (eng::Handle h : frozen_) {
        eng::Instance* i = g.get(h);
        if (i && !i->active() && i->visible) i->on_draw();
    }
}

void obj_buy_coin_link::on_draw_gui() {
    eng::Game& g = game();
    draw_snapshot();
    game::draw_hud_hearts(g, global.char_hp, global.char_hp);
    game::draw_hud_coins(g);
    draw_shade();
    draw_scaled("spr_buy_coin_link", 0, px(), py());
    draw_scaled("spr_textbuy", 0, px() + 60, py() + 110);
    draw_scaled("sprite352", g.input().check(key_shop) ? 1 : 0, px() + 285, py() + 65);
}
