/*
 * Turns a pad press into the binding of one action, the one named by the kind's parameters. Each
 * step stores the latest press, and the step after the first press starts an alarm of 40 steps.
 * When it runs out, the stored code goes to game::pad::bind and the screen is left, whether the
 * button was accepted or refused. While that window runs `setup` is 1, which makes close_allowed()
 * refuse the keyboard cancel.
 */
#include "game/headquarters/gamepad/menu_help_gamepad_capture.h"

#include <any>

namespace {

void error_click(eng::Game& g) {
    if (global.sfx == 1) g.audio().play_sound("s_char_menu_click_error", 50, false);
}

}  // namespace

const eng::KindInfo* menu_help_gamepad_capture::kind_for(const eng::Registry& r,
                                                         game::pad::Action action) {
    // The pointer form of any_cast yields null for a kind whose params hold another type, so such
    // kinds are skipped instead of throwing.
    for (const auto& k : r.kinds())
        if (const auto* p = std::any_cast<Params>(&k->params); p && p->action == action)
            return k.get();
    return nullptr;
}

void menu_help_gamepad_capture::on_create() {
    // only the keyboard's back key cancels: the pad's back button is one to capture
    setup_screen(panel_bottom, CloseTest::keyboard_pressed);
    message = "Press button on your GamePad to setup...";
}

void menu_help_gamepad_capture::fields(eng::FieldVisitor& v) {
    gamepad_screen::fields(v);
    v("GP_button_press", GP_button_press)("GP_button_press_string", GP_button_press_string);
    v("setup", setup);
}

void menu_help_gamepad_capture::on_step() {
    if (!pause_and_close()) return;
    if (recorded() && setup == 0) {
        // the window opens the step after the first press, which reads nothing
        setup = 1;
        alarm[capture_window] = window_steps;
        return;
    }
    read_buttons();
}

void menu_help_gamepad_capture::read_buttons() {
    const eng::Input& in = game().input();
    if (global.game_padnum < 0) return;  // no pad in use: nothing to read
    for (int code : game::pad::capture_order) {
        // No break here: with 32769 and 32773 pressed in one step both click, and 32773 overwrites
        // the first.
        if (!in.pad_pressed(global.game_padnum, code)) continue;
        GP_button_press = code;
        GP_button_press_string = game::pad::button_name(code);
        click(game());
    }
}

void menu_help_gamepad_capture::on_alarm(int n) {
    if (n != capture_window) return;
    // A refusal keeps the action's previous button.
    if (!game::pad::bind(action(), GP_button_press)) error_click(game());
    leave();
}

void menu_help_gamepad_capture::on_draw_gui() {
    // Read before the shared drawing, which may itself advance `i`.
    const bool complete = typed();
    menu_help::on_draw_gui();
    if (active != 1 || !alive() || !eng::Instance::active()) return;
    draw_pad(recorded());
    if (!complete) return;
    eng::TextStyle style;
    if (!game::pad::chosen_connected(game().input())) {
        game().renderer().draw_text(x1 + 30, y1 + 60, "GamePad not detected!", style);
        return;
    }
    game().renderer().draw_text(x1 + 60, y1 + 90, game::pad::binding_of(action()).capture_label,
                                style);
    style.color = eng::colors::yellow;
    game().renderer().draw_text(x1 + 200, y1 + 90, GP_button_press_string, style);
}
