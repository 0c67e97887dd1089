#include "game/player/char_draw_gui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/core/game.h"
#include "game/field_read.h"
#include "game/globals.h"
#include "game/headquarters/menu_help.h"
#include "game/player/char_.h"

namespace game {

namespace {

constexpr double bar_units = 64;

/** Whether a talking character stands on the player's talk line. */
bool on_talk_line(eng::Game& g, const eng::Instance& player) {
    const eng::KindInfo* talk = g.registry().find(typeid(menu_help));
    if (!talk) return false;  // a world without dialogs
    return g.collision().line(player.x, player.y, player.x, player.y - 16, *talk, false, nullptr) !=
           nullptr;
}

}  // namespace

void draw_gui_sprite(eng::Game& g, const char* sprite, int frame, double x, double y, double alpha,
                     eng::Color tint) {
    const eng::Sprite& s = g.sprites().get(sprite);
    int n = s.frame_count();
    // a frame past the sheet wraps round rather than reading outside it
    if (n > 0) frame = ((frame % n) + n) % n;
    eng::SpriteDraw how;
    how.xscale = how.yscale = 3;
    how.alpha = alpha;
    how.tint = tint;
    g.renderer().draw_sprite(s, frame, x, y, how);
}

std::string coin_text(double coins) {
    char buf[48];
    if (std::isfinite(coins) && coins == std::floor(coins) && std::fabs(coins) < 1e15)
        std::snprintf(buf, sizeof buf, "%.0f", coins);
    else
        std::snprintf(buf, sizeof buf, "%.2f", coins);
    return buf;
}

double boss_fill_units(double boss_hp, double boss_hp_max, double b) {
    if (!(boss_hp_max > 0)) return 0;
    double a = std::clamp(boss_hp * bar_units / boss_hp_max, 0.0, bar_units);
    double units = a - b;
    return units > 0 ? units : 0;
}

void draw_hud_hearts(eng::Game& g, double hp, double hpmax) {
    for (int i = 0; i < hpmax; ++i) draw_gui_sprite(g, "sprite98", i < hp ? 0 : 1, 82 + 48 * i, -3);
    draw_gui_sprite(g, "spr_char_icon", global.char_num - 1, 3, 6);
}

void draw_hud_coins(eng::Game& g) {
    draw_gui_sprite(g, "sprite99", 0, 82, 37);
    eng::TextStyle style;
    style.font = "font0_gui_coin";
    style.color = eng::colors::white;
    g.renderer().draw_text(126, 49, "X" + coin_text(global.coina), style);
}

}  // namespace game

void char_draw_gui::on_step() {
    if (b > 0) b -= 1;
}

void char_draw_gui::on_draw_gui() {
    eng::Game& g = game();
    if (global.c_draw_gui == 1 && global.c_gamepause == 0) {
        // the HUD reads him while the world is paused too
        const char_* player = game::find_player(g, game::Frozen::include);
        bool talking = player && game::on_talk_line(g, *player);
        // under a talking character the boss bar gives way, and everything goes once it talks
        if (!talking || global.c_controll == 1) {
            double hp = player ? player->hp : 0;
            double hpmax = player ? player->hpmax : 0;
            game::draw_hud_hearts(g, hp, hpmax);
            game::draw_gui_sprite(g, "spr_rate_button", 0, g.view().width * 3 - 58, 0);
            if (!talking) draw_boss_bar();
            game::draw_hud_coins(g);
        }
    }
    draw_overlays();
}

void char_draw_gui::draw_boss_bar() {
    if (global.c_boss_hp != 1) return;
    // a bar switched on before the boss has health waits for it rather than dividing by zero
    if (boss_hp_max == 0 && global.boss_hp > 0) {
        boss_hp_max = global.boss_hp;
        b = 64;
    }
    eng::Game& g = game();
    double mid = g.view().width * 3 / 2.0;
    game::draw_gui_sprite(g, "sprite207", 0, mid - 120, 4);
    double units = game::boss_fill_units(global.boss_hp, boss_hp_max, b);
    if (units <= 0) return;
    eng::SpriteDraw how;
    how.xscale = 3 * units;
    how.yscale = 3;
    g.renderer().draw_sprite(g.sprites().get("sprite2071"), 0, mid - 75, 19, how);
}

void char_draw_gui::draw_overlays() {
    eng::Game& g = game();
    double w = g.gui_width(), h = g.gui_height();
    struct Overlay {
        int code;
        const char* sprite;
        double x, y;
    };
    const Overlay overlays[] = {
        {global.Akey, "sprite129", 30, h - 105},
        {global.Dkey, "sprite1291", 135, h - 105},
        {global.Jkey, "sprite131", w - 240, h - 105},
        {global.Kkey, "sprite1311", w - 120, h - 105},
        {global.Ikey, "sprite13111", w - 120, h - 225},
        {global.Pkey, "sprite133", w / 2 - 42, h - 75},  // last: left out in the headquarters
    };
    // no pausing in the headquarters, so no pause button there
    std::size_t n = g.room_name() == "room0" ? std::size(overlays) - 1 : std::size(overlays);
    for (std::size_t i = 0; i < n; ++i) {
        const Overlay& o = overlays[i];
        bool held = g.input().check(o.code);
        game::draw_gui_sprite(g, o.sprite, held ? 1 : 0, o.x, o.y, held ? 1 : 0.5);
    }
}
