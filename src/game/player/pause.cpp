/*
 * Runs the pause menu from its creation until it destroys itself. Creation either refuses and
 * destroys the instance, or raises global.c_gamepause and opens the panel. After that a press of
 * the pause key in the step, or a slot chosen during the GUI draw, ends the menu. Both ways back
 * into play go through resume, while the exit slot changes the room and leaves the flag at 1.
 */
#include "game/player/pause.h"

#include "engine/core/game.h"
#include "engine/input/keycodes.h"
#include "game/field_read.h"
#include "game/globals.h"
#include "game/player/char_.h"
#include "game/player/char_draw_gui.h"
#include "game/player/death/char_die.h"
#include "game/player/teleporter/tele_port_putton_room.h"

namespace {

using game::LevelMenuPanel;

constexpr int code_exit = eng::key::g;  // so the keyboard can leave too

}  // namespace

bool pause_::refused() const {
    eng::Game& g = game();
    if (g.room_name() == "room0") return true;
    if (g.count<char_die>() > 0) return true;
    for (const tele_port_putton_room* booth : g.all<tele_port_putton_room>())
        if (booth->active == 1) return true;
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
    // The hearts are read once, from a frozen soldier too; with no soldier both stay 0.
    if (const char_* player = game::find_player(game(), game::Frozen::include)) {
        hp = player->hp;
        hpmax = player->hpmax;
    }
    global.c_gamepause = 1;
    panel.select = 0;
    panel.selectmax = 3;
    panel.codes = game::LevelMenuPanel::slot_codes;
    // Has to follow the assignment above, which would otherwise overwrite the exit key in slot 3.
    panel.codes[3] = code_exit;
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
    // Once the exit slot has closed the panel, later frames still draw the box and icons but take
    // no further choice.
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
    // The flag must be down before woken objects step again, or those that test it would
    // deactivate themselves at once.
    global.c_gamepause = 0;
    char_* player = game::find_player(g, game::Frozen::include);
    if (player) g.activate(*player);
    g.activate_all();
    if (hand_back) {
        global.c_controll = 0;
        if (player) player->alarm[char_::hand_back] = 15;
    }
    destroy();
}
