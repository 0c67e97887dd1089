/*
 * Lists the plugged-in pads and puts the selected slot into global.game_padnum. Each step rebuilds
 * the names and ports side by side, so one index means the same pad in both vectors, in rows() and
 * in `select`. The GUI event then moves through that list or confirms an entry.
 */
#include "game/headquarters/gamepad/menu_help_gamepadset_device.h"

#include <algorithm>

#include "game/headquarters/gamepad/pad_buttons.h"

void menu_help_gamepadset_device::on_create() {
    setup_screen(panel_bottom);
    selectmax = 0;
    message = "Select your GamePad:";
    gamepad_name = {"None"};
    gamepad_port = {-99};
    gamepad_count = 0;
}

void menu_help_gamepadset_device::fields(eng::FieldVisitor& v) {
    gamepad_screen::fields(v);
    v("gamepad_port", gamepad_port)("gamepad_count", gamepad_count);
}

void menu_help_gamepadset_device::on_step() {
    if (!pause_and_close()) return;
    list_pads();
}

void menu_help_gamepadset_device::list_pads() {
    const eng::Input& in = game().input();
    // Without pad support the "None", -99 and zero count from on_create stay in place.
    if (!in.pads_supported()) return;
    gamepad_name.clear();
    gamepad_port.clear();
    for (int slot : game::pad::connected_slots(in)) {
        if (static_cast<int>(gamepad_port.size()) == most_listed) break;
        gamepad_name.push_back(in.pad_description(slot));
        gamepad_port.push_back(slot);
        // A missing chosen pad is replaced by the first one listed: with slots 1 and 3 connected
        // and -99 in use, slot 1 is taken, and slot 3 then finds a connected choice.
        if (!game::pad::chosen_connected(in)) global.game_padnum = slot;
    }
    gamepad_count = static_cast<int>(gamepad_port.size());
    if (gamepad_port.empty()) {
        gamepad_name = {"None"};
        gamepad_port = {-99};
    }
    // the selection never leaves the list, and with none listed it stays on 0
    selectmax = std::max(gamepad_count - 1, 0);
    // With three pads and `select` at 2, unplugging one gives selectmax 1 and `select` 1.
    select = std::clamp(select, 0, selectmax);
}

void menu_help_gamepadset_device::moved(int dir) {
    click(game());
    if (gamepad_count == 0) return;
    select += dir;
    if (select > selectmax) select = 0;
    if (select < 0) select = selectmax;
}

std::vector<menu_help::Row> menu_help_gamepadset_device::rows() const {
    std::vector<Row> out;
    if (!game().input().pads_supported()) {
        const std::string text = "Your System is not support gamepad";
        out.push_back({x1 + 30, y1 + 60, text, text});
        return out;
    }
    for (int k = 0; k < gamepad_count; ++k) {
        const std::string& name = gamepad_name[static_cast<std::size_t>(k)];
        out.push_back({x1 + 30, y1 + 60 + 30.0 * k, ">  " + name, name});
    }
    return out;
}

void menu_help_gamepadset_device::confirm() {
    click(game());
    // The count guards the index; -99 is negative, so chosen_connected() rejects it.
    global.game_padnum = gamepad_count > 0 ? gamepad_port[static_cast<std::size_t>(select)] : -99;
    leave();
}

void menu_help_gamepadset_device::on_draw_gui() {
    menu_help::on_draw_gui();
    // The shared drawing can run confirm(), which leaves this screen, so its state is tested
    // again.
    if (active == 1 && alive() && eng::Instance::active()) draw_pad(false);
}
