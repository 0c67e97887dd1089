/*
 * Plays the beam, then drives alpha up to black and on to a room change. The sign of grow is the
 * state: 0 while the beam plays, positive once its sheet has ended, negative when the room does
 * not exist and the screen has to clear again.
 */
#include "game/player/teleporter/tele_effect.h"

#include <algorithm>
#include <string>

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/player/char_draw_gui.h"
#include "game/startup/ads_clock.h"

namespace {
constexpr double beam_speed = 0.7;
constexpr int last_frame = 6;
}  // namespace

void tele_effect::on_create() {
    set_sprite("spr_tele_effect");
    image_index = 0;
    image_speed = beam_speed;
    if (global.sfx == 1) game().audio().play_sound("s_char_teleport", 50, false);
}

void tele_effect::on_step() {
    eng::Game& g = game();
    if (global.c_gamepause == 1) {
        g.deactivate(*this);
        return;
    }
    // At 0.05 per step alpha reaches full black after about 20 steps and passes 2 after about 40,
    // so the black holds for about 20.
    alpha += grow;
    if (grow > 0 && alpha > 2) {
        if (g.room_exists(room_go)) {
            game::interstitial_gate(g);
            global.Admob_reward_reborn = 0;
            g.goto_room(room_go);
        } else {
            // never black for good: the screen clears and the booth's menu is back
            g.debug("tele_effect: room " + std::to_string(room_go) +
                    " cannot be entered; fading back");
            grow = -fade_step;
        }
    }
    if (grow < 0 && alpha <= 0) {
        // The booth hid the HUD when it started the beam; staying in the room means showing it
        // again.
        for (char_draw_gui* hud : g.all<char_draw_gui>()) hud->visible = true;
        destroy();
    }
}

void tele_effect::on_animation_end() {
    grow = fade_step;
    image_index = last_frame;
    image_speed = 0;
}

void tele_effect::on_draw() {
    if (tele_draw_self == 1) draw_self();
}

void tele_effect::on_draw_gui() {
    if (alpha <= 0) return;
    game().renderer().draw_rect(0, 0, game().gui_width(), game().gui_height(), eng::colors::black,
                                std::min(alpha, 1.0), false);
}
