#include "game/startup/title/title_screen.h"

#include <cmath>

#include "engine/core/game.h"
#include "engine/input/keycodes.h"
#include "engine/outside/outside.h"
#include "engine/services/settings.h"
#include "game/globals.h"
#include "game/startup/ads_clock.h"
#include "game/startup/fades.h"
#include "game/startup/save_store.h"
#include "game/startup/title/cover_setting.h"

namespace {

// The title's key codes; a touch key presses the same code as its keyboard key.
constexpr int key_start = eng::key::numpad2;
constexpr int key_share = eng::key::f2;
constexpr int key_rate = eng::key::f7;
constexpr int key_cup = eng::key::f9;
constexpr int key_settings = eng::key::f11;

struct CornerIcon {
    const char* sprite;
    double x, y;
    int code;
};
constexpr double icon_w = 54, icon_h = 39;
constexpr CornerIcon corner_icons[] = {
    {"spr_setting", 807, 6, key_settings},
    {"spr_cup", 750, 6, key_cup},
    {"spr_share", 693, 6, key_share},
    {"spr_rate", 636, 6, key_rate},
};
constexpr double start_key_w = 192, start_key_h = 96;

// The figure's body: with this mass the kick of START sends it up about 5 px a
// step, out of sight before the fade ends. No gravity: it floats until kicked.
constexpr double figure_mass_kg = 60;
constexpr double kick_force = 35000;

}  // namespace

namespace game {

bool title_leaving(eng::Game& g) {
    return g.count<room_go_to_black>() > 0;
}

void share_the_game(eng::Game& g) {
    const eng::Settings& s = g.settings();
    std::string link = s.get("links", "post_link", s.get("links", "store_page", ""));
    g.outside().post_link(link, "Corvex - Available on IOS and Android",
                          "Available on IOS and Android");
    if (g.system() == eng::System::android) g.outside().analytics("Share_App", "", "", "");
}

}  // namespace game

// ---------------------------------------------------------------- controller

void obj_button_start::on_create() {
    game::interstitial_gate(game());
    lay_out();
    add_touch_keys();
    active = 0;
    alarm[0] = start_lock;
    // anything but a level or the tutorial (an edited or stale store) starts a new game
    room_go = static_cast<int>(game::save_store().get_allowed(game::save_key::Save_Room));
    // a level this build does not have yet starts at the first level rather than fading to
    // black for good
    if (!game().room_exists(room_go))
        room_go = static_cast<int>(game::info(game::save_key::Save_Room).low);
    set_sprite("spr_button_start");
    image_speed = 0;
}

void obj_button_start::lay_out() {
    eng::View& view = game().view();
    view.width = global.width;
    view.height = global.heigh;
    game().set_gui_size(global.width * 3, global.heigh * 3);
    // the bottom stays where a 160-high view has it; a taller view opens above
    double rise = global.heigh - 160;
    view.x = 0;
    view.y = -rise;
    y -= rise;
}

void obj_button_start::add_touch_keys() {
    eng::Input& in = game().input();
    for (const CornerIcon& c : corner_icons)
        touch_keys.push_back(in.add_virtual_key(c.x, c.y, c.x + icon_w, c.y + icon_h, c.code));
    double kx = 3 * x, ky = 3 * (y - game().view().y);
    touch_keys.push_back(in.add_virtual_key(kx, ky, kx + start_key_w, ky + start_key_h, key_start));
}

void obj_button_start::remove_touch_keys() {
    for (int id : touch_keys) game().input().delete_virtual_key(id);
    touch_keys.clear();
}

void obj_button_start::on_alarm(int n) {
    if (n == 0) active = 1;
}

void obj_button_start::on_step() {
    game::ads_clock_advance(game());
    // the fade found no room and cleared again: START is back
    if (fade && !game().get(fade)) {
        fade = {};
        add_touch_keys();
        active = 1;
    }
    eng::Input& in = game().input();
    if (in.released(key_start) && active == 1 && !game::title_leaving(game())) start();
    if (in.pressed(eng::key::escape)) {
        game().restart_room();
        return;
    }
    if (in.released(key_rate)) {
        game::menu_sound(game(), "s_char_menu_click");
        const eng::Settings& s = game().settings();
        bool ios = game().system() == eng::System::ios;
        std::string page = s.get("links", "store_page", "");
        game().outside().open_url(ios ? s.get("links", "store_page_ios", page) : page);
    }
    if (in.released(key_share) && active == 1) {
        game::menu_sound(game(), "s_char_menu_click");
        game::share_the_game(game());
    }
    // a panel would freeze the fade half-way
    if (in.released(key_settings) && !game::title_leaving(game())) {
        game::menu_sound(game(), "s_char_menu_click");
        auto* panel = game().create<cover_setting>(x, y);
        panel->depth = depth;
    }
}

void obj_button_start::start() {
    active = 0;
    if (auto* figure = game().first<object326>()) figure->kick();
    if (auto* black = game().create<room_go_to_black>(x, y)) {
        black->room_go = room_go;
        fade = black->handle();
    }
    remove_touch_keys();
    game::menu_sound(game(), "s_game_start");
}

void obj_button_start::on_draw() {
    if (!sprite) return;
    int frame = game().input().check(key_start) ? 1 : 0;
    game().renderer().draw_sprite(*sprite, frame, x, y, eng::SpriteDraw{});
}

void obj_button_start::on_draw_gui() {
    eng::SpriteDraw how;
    how.xscale = how.yscale = 3;
    for (const CornerIcon& c : corner_icons) {
        int frame = game().input().check(c.code) ? 1 : 0;
        game().renderer().draw_sprite(game().sprites().get(c.sprite), frame, c.x, c.y, how);
    }
}

// ---------------------------------------------------------------- figure

void object326::on_create() {
    set_sprite("spr_title_figure");
    blink = 0;
    double rise = global.heigh - 160;
    y -= rise;
    double w = sprite->width, h = sprite->height;
    eng::BodyDef def = eng::body_at(eng::BodyType::dynamic, x, y);
    def.gravity = false;
    eng::ShapeDef box;
    box.kind = eng::ShapeDef::Kind::box;
    box.width = w;
    box.height = h;
    box.offset_x = w / 2 - sprite->origin_x;
    box.offset_y = h / 2 - sprite->origin_y;
    double metres2 =
        (w / eng::PhysicsScale::pixels_per_metre) * (h / eng::PhysicsScale::pixels_per_metre);
    box.density = figure_mass_kg / metres2;
    def.shapes.push_back(box);
    body = game().physics().create_body(this, def);
}

void object326::kick() {
    blink = 5;
    if (body) body->apply_force(x, y, 0, -kick_force);
}

void object326::on_draw() {
    if (blink <= 0 || !sprite) {
        draw_self();
        return;
    }
    eng::SpriteDraw how;
    how.white = true;
    game().renderer().draw_sprite(*sprite, frame(), x, y, how);
    --blink;
}

// ---------------------------------------------------------------- room buttons

namespace game {

void TitleRoomButton::act() {
    if (active != 0 || title_leaving(game())) return;
    game::menu_sound(game(), "s_char_menu_click");
    if (auto* black = game().create<room_go_to_black>(x, y)) {
        black->room_go = target();
        fade = black->handle();
    }
    active = 1;
}

void TitleRoomButton::on_step() {
    // the fade found no room and cleared again: the button works again
    if (fade && !game().get(fade)) {
        fade = {};
        active = 0;
    }
}

}  // namespace game
