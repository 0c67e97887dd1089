#include "game/player/pause.h"

#include "engine/core/game.h"
#include "game/field_read.h"
#include "game/globals.h"
#include "game/player/char_draw_gui.h"

namespace {

using game::LevelMenuPanel;

constexpr int code_exit = 71;  // G, so the keyboard can leave too

const eng::KindInfo* kind_named(eng::Game& g, const char* name) {
    return g.registry().find(name);
}

/** The player, frozen or not. */
eng::Instance* find_player(eng::Game& g) {
    const eng::KindInfo* player = kind_named(g, "char");
    if (!player) return nullptr;
    for (eng::Instance* i : g.ordered())
        if (i->alive() && i->is_a(*player)) return i;
    return nullptr;
}

}  // namespace

bool pause_::refused() const {
    eng::Game& g = game();
    if (g.room_name() == "room0") return true;
    if (const eng::KindInfo* body = kind_named(g, "char_die"); body && g.count(*body) > 0)
        return true;
    if (const eng::KindInfo* booth = kind_named(g, "tele_port_putton_room"))
        for (eng::Instance* i : g.all(*booth))
            if (game::number_field(*i, "active", 0) == 1) return true;
    // one menu at a time, or the second would strand the first's touch keys
    for (eng::Instance* i : g.all(kind()))
        if (i != this) return true;
    return false;
}

void pause_::on_create() {
    if (refused()) {
        destroy();
        return;
    }
    if (eng::Instance* player = find_player(game())) {
        hp = game::number_field(*player, "hp", 0);
        hpmax = game::number_field(*player, "hpmax", 0);
    }
    global.c_gamepause = 1;
    panel.select = 0;
    panel.selectmax = 3;
    panel.codes = {96, 97, 98, code_exit};
    panel.icons = {"spr_pause", "spr_sfx", "spr_music", "spr_exit"};
    panel.open(game());
}

void pause_::on_step() {
    if (!panel.is_open()) return;  // on the way out to the title
    if (game().input().pressed(global.Pkey) ||
        game().input().pad_pressed(global.game_padnum, global.Pkey_GP)) {
        LevelMenuPanel::click(game());
        resume(false);
    }
}

void pause_::on_draw_gui() {
    eng::Game& g = game();
    game::draw_hud_hearts(g, hp, hpmax);
    game::draw_hud_coins(g);
    LevelMenuPanel::draw_darkening(g);
    panel.draw_box(g, "GAME PAUSED", 350);
    if (panel.is_open()) {
        int slot = panel.update(g);
        if (slot == 0) {
            resume(true);
            return;
        }
        if (slot == 3) {
            panel.close(g);
            g.goto_room("cover");  // the pause flag stays up: the next player clears it
        } else {
            LevelMenuPanel::apply_switch(slot);
        }
    }
    panel.draw_icons(g);
}

void pause_::on_destroy() {
    panel.close(game());
}

void pause_::resume(bool hand_back) {
    eng::Game& g = game();
    panel.close(g);
    global.c_gamepause = 0;
    eng::Instance* player = find_player(g);
    if (player) g.activate(*player);
    g.activate_all();
    if (hand_back) {
        global.c_controll = 0;
        if (player) player->alarm[4] = 15;
    }
    destroy();
}
