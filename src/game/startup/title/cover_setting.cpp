/*
 * Runs the title's settings panel on top of the frozen title screen. Opening it captures the
 * screen, deactivates everything else and adds four touch keys; each step then reads those keys,
 * and each switch changes a global, stores it and saves. Drawing reads the same globals, so the
 * icons follow a switch without any state of the panel's own.
 */
#include "game/startup/title/cover_setting.h"

#include <string>

#include "engine/core/game.h"
#include "engine/input/keycodes.h"
#include "game/globals.h"
#include "game/startup/save_store.h"

namespace {

constexpr int key_music = eng::key::digit1;
constexpr int key_sound = eng::key::digit2;
constexpr int key_gamepad = eng::key::digit3;  // shows its pressed look, leads nowhere
constexpr int key_close = eng::key::digit9;

}  // namespace

double cover_setting::cx() const {
    // The GUI layer is three times the view, so a width of 288 puts the centre at 432.
    return 3.0 * global.width / 2;
}
double cover_setting::cy() const {
    return 3.0 * global.heigh / 2;
}

void cover_setting::on_create() {
    // Has to run before freeze_others, since remember_screen skips instances that are not active.
    remember_screen();
    take_snapshot();
    freeze_others();
    // The offsets from the centre are repeated in on_draw_gui; move a key and its picture
    // together.
    add_key(cx() - 186, cy() + 63, 60, 60, key_music);
    add_key(cx() - 120, cy() + 63, 60, 60, key_sound);
    add_key(cx() - 54, cy() + 63, 114, 60, key_gamepad);
    add_key(cx() + 170, cy() - 120, 48, 48, key_close);
}

// The title's music controller is frozen with everything else, so the panel keeps the track.
void cover_setting::keep_music() {
    eng::Audio& audio = game().audio();
    const std::string& track = global.music_track;
    if (track.empty()) return;
    if (global.music == 1) {
        // This runs every step, so the is_playing test keeps a looping track from being started
        // again each frame.
        if (!audio.is_playing(track)) audio.play_sound(track, 1, true);
    } else if (audio.is_playing(track)) {
        audio.stop_sound(track);
    }
}

void cover_setting::on_step() {
    keep_music();
    eng::Input& in = game().input();
    game::SaveStore& store = game::save_store();
    if (in.released(key_close)) {
        click();
        close();
        return;
    }
    if (in.released(key_music)) {
        global.music = global.music == 1 ? 0 : 1;
        store.set(game::save_key::music, global.music);
        store.save();
        // Applies the switch in this step instead of waiting for the call at the top of the next
        // one.
        keep_music();
        click();
    }
    if (in.released(key_sound)) {
        global.sfx = global.sfx == 1 ? 0 : 1;
        store.set(game::save_key::sfx, global.sfx);
        store.save();
        click();  // silent when sound has just gone off
    }
}

void cover_setting::on_draw_gui() {
    eng::Input& in = game().input();
    draw_snapshot();
    draw_shade();
    draw_scaled("spr_gui_setting", 0, cx(), cy());
    draw_scaled(global.music == 1 ? "spr_gui_music" : "spr_gui_music_mute",
                in.pressed(key_music) ? 1 : 0, cx() - 186, cy() + 63);
    draw_scaled(global.sfx == 1 ? "spr_gui_sfx" : "spr_gui_sfx_mute", in.pressed(key_sound) ? 1 : 0,
                cx() - 120, cy() + 63);
    draw_scaled("spr_gui_gamepad", in.pressed(key_gamepad) ? 1 : 0, cx() - 54, cy() + 63);

    eng::TextStyle style;
    style.font = "font021";
    style.color = eng::colors::white;
    style.xscale = style.yscale = 2;
    const std::string lines[] = {
        "   -------Game Credit------- ",
        std::string("Music by ") + music_source,
        "Programing & Graphics: Pellwick",
    };
    double line_h = 16;
    // The bound is written by hand and must match the length of lines.
    for (int i = 0; i < 3; ++i)
        game().renderer().draw_text(cx() - 140, cy() - 50 + i * line_h, lines[i], style);
}
