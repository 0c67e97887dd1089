/*
 * Shows the connected pad and the six button bindings. Each step on_step() refreshes the pad lists
 * and button names, and rows() turns them into text. Row 0 leads to the device screen and the
 * others to a capture screen. An action's number ties these together: it is the index in
 * key_strings and one less than its row.
 */
#include "game/headquarters/gamepad/menu_help_gamepad.h"

#include "game/headquarters/gamepad/menu_help_gamepad_capture.h"
#include "game/headquarters/gamepad/menu_help_gamepadset_device.h"
#include "game/headquarters/gamepad/pad_buttons.h"

namespace {

constexpr const char* title =
    "----------------------------Game Pad Setup-----------------------------";

}  // namespace

void menu_help_gamepad::on_create() {
    setup_screen(panel_bottom);
    // Row 0 is the pad and rows 1 to 6 are the bindings.
    selectmax = 6;
    message = title;
    // With no pad, both lists hold one placeholder entry, so they stay equally long and are not
    // empty. find_pads() puts the same pair back when the last pad is gone.
    gamepad_name = {"None"};
    gamepad_port = {-99};
    gamepad_count = 0;
}

void menu_help_gamepad::fields(eng::FieldVisitor& v) {
    gamepad_screen::fields(v);
    v("gamepad_port", gamepad_port)("gamepad_count", gamepad_count);
    v("Akey_GP_string", key_strings[0])("Dkey_GP_string", key_strings[1]);
    // K takes slot 2 and J slot 3, the reverse of their order in Globals.
    v("Kkey_GP_string", key_strings[2])("Jkey_GP_string", key_strings[3]);
    v("Ikey_GP_string", key_strings[4])("Pkey_GP_string", key_strings[5]);
}

void menu_help_gamepad::on_step() {
    if (!pause_and_close()) return;
    find_pads();
    // Each binding points to a member of Globals, which holds the button's code. A code without a
    // name leaves the previous text standing.
    for (const game::pad::Binding& b : game::pad::bindings)
        if (const char* name = game::pad::button_name(global.*b.global))
            key_strings[static_cast<std::size_t>(b.action)] = name;
}

void menu_help_gamepad::find_pads() {
    const eng::Input& in = game().input();
    if (!in.pads_supported()) return;
    // The lists describe the pads plugged in now: built afresh, never added to.
    gamepad_name.clear();
    gamepad_port.clear();
    for (int slot : game::pad::connected_slots(in)) {
        gamepad_name.push_back(in.pad_description(slot));
        gamepad_port.push_back(slot);
        // A chosen pad that is still connected is kept; otherwise this slot becomes the choice.
        if (!game::pad::chosen_connected(in)) global.game_padnum = slot;
    }
    // Counted before the placeholder goes in, so no pads gives 0 although the lists then hold one
    // entry.
    gamepad_count = static_cast<int>(gamepad_port.size());
    if (gamepad_port.empty()) {
        gamepad_name = {"None"};
        gamepad_port = {-99};
    }
}

std::string menu_help_gamepad::pad_name() const {
    const eng::Input& in = game().input();
    return game::pad::chosen_connected(in) ? in.pad_description(global.game_padnum)
                                           : "Not Detected!";
}

std::vector<menu_help::Row> menu_help_gamepad::rows() const {
    // Without pad support there are no rows, and on_draw_gui() writes a notice in their place.
    if (!game().input().pads_supported()) return {};
    std::vector<Row> out;
    const std::string pad = "GamePad: " + pad_name();
    out.push_back({x1 + 30, y1 + 60, "> " + pad, pad});
    for (const game::pad::Binding& b : game::pad::bindings) {
        const auto k = static_cast<std::size_t>(b.action);
        // three rows down the left, three down the middle
        const double row_x = k < 3 ? x1 + 40 : x1 + 440;
        // Action 4 has remainder 1, so it goes to the middle column at y1 + 120.
        const double row_y = y1 + 90 + 30 * static_cast<double>(k % 3);
        const std::string text = std::string(b.menu_label) + ": " + key_strings[k];
        out.push_back({row_x, row_y, "> " + text, text});
    }
    return out;
}

void menu_help_gamepad::confirm() {
    click(game());
    if (select == 0) {
        open_sub<menu_help_gamepadset_device>();
        return;
    }
    // Row 1 is action 0. If no capture kind is found for the action, nothing opens.
    const auto action = static_cast<game::pad::Action>(select - 1);
    if (const eng::KindInfo* k = menu_help_gamepad_capture::kind_for(game().registry(), action))
        open_sub(k->name);
}

void menu_help_gamepad::on_draw_gui() {
    // Read before the base call, because drawing the message also advances its typing. The notice
    // below therefore goes by the state before this frame's drawing.
    const bool complete = typed();
    menu_help::on_draw_gui();
    // The plain active is the dialog's own flag, while the qualified call asks whether the
    // instance is running. Both are checked after the base call, in case the dialog was closed or
    // suspended during it.
    if (active != 1 || !alive() || !eng::Instance::active()) return;
    if (!game().input().pads_supported()) {
        if (complete) {
            eng::TextStyle style;
            game().renderer().draw_text(x1 + 30, y1 + 60, "Your System is not support GamePad",
                                        style);
        }
        return;
    }
    draw_pad(false);
}
