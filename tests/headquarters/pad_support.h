#pragma once
// A headless game with the gamepad set-up open: the gamepad menu stands in a small
// room by itself, as if the help desk had opened it, and pads plug in and press
// through the input layer.
#include <string>
#include <vector>

#include "game/globals.h"
#include "game/headquarters/gamepad/menu_help_gamepad.h"
#include "game/headquarters/gamepad/menu_help_gamepad_capture.h"
#include "game/headquarters/gamepad/menu_help_gamepadset_device.h"
#include "support/test_game.h"

namespace pad_test {

constexpr int menu_typed = 80;  // frames: the gamepad menu's title is typed by then

class PadSetup {
public:
    explicit PadSetup(const std::string& data_dir = "")
        : tg(test::TestGame::Real{eng::System::windows, 1920, 1080, data_dir, {}}) {
        tg.load_room(test::tiny_room_json(
            320, 160, R"([{"id":1,"type":"menu_help_gamepad","x":160,"y":96}])"));
    }

    /** The live instance of T, suspended or not; null unless exactly one. */
    template <class T>
    T* one() {
        std::vector<T*> found;
        for (eng::Instance* i : tg->ordered())
            if (i->alive() && i->is<T>()) found.push_back(static_cast<T*>(i));
        return found.size() == 1 ? found.front() : nullptr;
    }
    /** Whether the instance is there and not suspended. */
    static bool awake(eng::Instance* i) { return i && i->alive() && i->active(); }
    menu_help_gamepad* menu() { return one<menu_help_gamepad>(); }
    menu_help_gamepad_capture* capture() { return one<menu_help_gamepad_capture>(); }
    menu_help_gamepadset_device* devices() { return one<menu_help_gamepadset_device>(); }

    void pad(eng::InputEvent::Type t, int slot, int code = 0, const std::string& name = "") {
        eng::InputEvent e{t};
        e.finger = slot;
        e.code = code;
        e.name = name;
        tg->input().queue(e);
    }
    void plug(int slot, const std::string& name) {
        pad(eng::InputEvent::Type::pad_connect, slot, 0, name);
    }
    /** Down for one frame, up before the next. */
    void pad_tap(int slot, int code) {
        pad(eng::InputEvent::Type::pad_down, slot, code);
        tg.step();
        pad(eng::InputEvent::Type::pad_up, slot, code);
    }
    void key_tap(int code) {
        eng::InputEvent down{eng::InputEvent::Type::key_down};
        down.code = code;
        tg->input().queue(down);
        tg.step();
        eng::InputEvent up{eng::InputEvent::Type::key_up};
        up.code = code;
        tg->input().queue(up);
    }
    /** Moves the gamepad menu's cursor to a row and confirms it once the title is typed. */
    void open_row(int row) {
        tg.step(menu_typed);
        for (int k = 0; k < row; ++k) {
            key_tap(global.Dkey);
            tg.step();
        }
        key_tap(global.Jkey);
    }

    int sounds(const std::string& name) {
        int n = 0;
        for (const auto& c : tg->audio().calls())
            if (c.name == name && c.priority == 50 && !c.loop) ++n;
        return n;
    }
    int clicks() { return sounds("s_char_menu_click"); }
    int errors() { return sounds("s_char_menu_click_error"); }

    /** The GUI texts of the next frame. */
    std::vector<std::string> texts() {
        tg.renderer().clear_calls();
        tg.step();
        std::vector<std::string> out;
        for (const auto& c : tg.renderer().calls())
            if (c.layer == eng::Layer::gui && c.what.starts_with("text:"))
                out.push_back(c.what.substr(5));
        return out;
    }
    bool shows(const std::string& text) {
        for (const std::string& t : texts())
            if (t == text) return true;
        return false;
    }

    test::TestGame tg;
};

}  // namespace pad_test
