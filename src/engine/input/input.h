#pragma once
#include <array>
#include <bitset>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/keycodes.h"

namespace eng {

/** One thing a device did; backends and replays queue these, the frame applies them. */
struct InputEvent {
    enum class Type {
        key_down,
        key_up,
        touch_down,  // finger id, GUI pixels
        touch_move,
        touch_up,
        mouse_down,  // GUI pixels; mouse is finger id -1
        mouse_move,
        mouse_up,
        pointer_down,  // room pixels (replays), converted through the view
        pointer_up,
        pad_connect,
        pad_disconnect,
        pad_down,
        pad_up,
    };
    Type type;
    int code = 0;    // key code, or pad button code 32769..32784
    int finger = 0;  // touch finger id; pad slot for pad events
    double x = 0, y = 0;
    std::string name{};  // pad description on connect
};

using VirtualKeyId = int;

/**
 * Per-frame input state by the game's key codes: held, pressed this frame,
 * released this frame. Keyboard, virtual keys (touch or mouse over GUI
 * rectangles) and game controller buttons all feed it.
 */
class Input {
public:
    static constexpr int pad_slots = 12;

    void queue(InputEvent e) { queue_.push_back(std::move(e)); }
    /** Applies queued events: called first in every frame. */
    void begin_frame();

    bool check(int code) const;
    bool pressed(int code) const;
    bool released(int code) const;
    /** Any key or button held / pressed this frame. */
    bool any_pressed() const { return any_pressed_; }
    int last_pressed() const { return last_pressed_; }
    /** Forgets every held key (a room change or a menu swallowing input). */
    void clear();

    // Virtual keys: rectangles on the GUI layer that hold a code while touched.
    VirtualKeyId add_virtual_key(double x1, double y1, double x2, double y2, int code);
    void delete_virtual_key(VirtualKeyId id);
    bool virtual_key_exists(VirtualKeyId id) const;
    void delete_all_virtual_keys();
    struct VirtualKey {
        VirtualKeyId id;
        double x1, y1, x2, y2;
        int code;
    };
    const std::vector<VirtualKey>& virtual_keys() const { return vkeys_; }

    // Pointer (mouse or first finger) on the GUI layer, and whether it is down.
    struct Pointer {
        double gui_x = 0, gui_y = 0;
        bool down = false, pressed = false, released = false;
        bool valid = false;  // has the pointer ever been seen
    };
    const Pointer& pointer() const { return pointer_; }
    /** Room-pixel pointer events from replays, already converted to GUI pixels by the frame. */
    struct Finger {
        int id;
        double x, y;
    };
    const std::vector<Finger>& fingers() const { return fingers_; }

    // Game controllers.
    bool pads_supported() const { return true; }
    int pad_count() const { return pad_slots; }
    bool pad_connected(int slot) const;
    std::string pad_description(int slot) const;
    bool pad_check(int slot, int button) const;
    bool pad_pressed(int slot, int button) const;
    bool pad_released(int slot, int button) const;

    /** Scale from room pixels to GUI pixels, set by the frame for pointer_* events. */
    void set_view_mapping(double view_x, double view_y, double gui_scale) {
        view_x_ = view_x;
        view_y_ = view_y;
        gui_scale_ = gui_scale;
    }

private:
    void apply(const InputEvent& e);
    void refresh_virtual();

    std::deque<InputEvent> queue_;
    std::bitset<key::count> hardware_;     // keyboard and pad codes held
    std::bitset<key::count> held_, prev_;  // combined state now and last frame
    bool any_pressed_ = false;
    int last_pressed_ = 0;
    std::vector<VirtualKey> vkeys_;
    VirtualKeyId next_vkey_ = 1;
    std::vector<Finger> fingers_;  // fingers and the mouse (-1) currently down
    Pointer pointer_;
    struct Pad {
        bool connected = false;
        std::string name;
        std::bitset<16> held, prev;
        std::bitset<16> down;  // buttons down now; held also keeps this frame's taps
    };
    std::array<Pad, pad_slots> pads_{};
    double view_x_ = 0, view_y_ = 0, gui_scale_ = 3;
};

}  // namespace eng
