/*
 * Translates SDL events into the engine's queued input events and reports whether the window is
 * still open. Both `handle` overloads and both `pump` loops end in `Impl::handle`, which switches
 * on the event type, looks up key and pad codes, maps positions to GUI coordinates and queues the
 * result. `Impl` keeps what must last between events: held keys, finger ids, opened controllers
 * with their trigger states, the GUI size and the reset callback. Releases are matched against
 * that state, so events must arrive in the order SDL delivered them. Touches without a window are
 * scaled by the size from `set_gui_size`; until it is called they land on 0, 0.
 */
#include "platform/sdl_input.h"

#include <SDL.h>

#include <array>
#include <map>
#include <set>
#include <utility>

#include "platform/sdl_renderer.h"

namespace plat {

// Ranges are translated by offset, which works because SDL numbers these keys consecutively:
// `SDLK_c` gives `letter_a` + 2. Several SDL keys may share one game code, and `Impl::handle`
// relies on `keys_down` to merge them.
std::optional<int> game_key_code(int sdl_keycode) {
    namespace k = eng::key;
    const int c = sdl_keycode;
    if (c >= SDLK_a && c <= SDLK_z) return k::letter_a + (c - SDLK_a);
    if (c >= SDLK_0 && c <= SDLK_9) return k::digit0 + (c - SDLK_0);
    if (c >= SDLK_F1 && c <= SDLK_F12) return k::f1 + (c - SDLK_F1);
    // SDL places keypad 0 after keypad 9, so it cannot join this range and has its own case below.
    // `SDLK_KP_3` gives `numpad0` + 1 + 2.
    if (c >= SDLK_KP_1 && c <= SDLK_KP_9) return k::numpad0 + 1 + (c - SDLK_KP_1);
    switch (c) {
    case SDLK_KP_0: return k::numpad0;
    case SDLK_ESCAPE: return k::escape;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return k::enter;
    case SDLK_SPACE: return k::space;
    case SDLK_LEFT: return k::left;
    case SDLK_UP: return k::up;
    case SDLK_RIGHT: return k::right;
    case SDLK_DOWN: return k::down;
    case SDLK_BACKSPACE: return k::backspace;
    case SDLK_TAB: return k::tab;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return k::shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return k::control;
    case SDLK_LALT:
    case SDLK_RALT: return k::alt;
    case SDLK_PAUSE: return k::pause;
    case SDLK_PAGEUP: return k::page_up;
    case SDLK_PAGEDOWN: return k::page_down;
    case SDLK_END: return k::end;
    case SDLK_HOME: return k::home;
    case SDLK_INSERT: return k::insert;
    case SDLK_DELETE: return k::delete_key;
    default: return std::nullopt;
    }
}

std::optional<int> game_pad_code(int sdl_controller_button) {
    switch (sdl_controller_button) {
    case SDL_CONTROLLER_BUTTON_A: return 32769;
    case SDL_CONTROLLER_BUTTON_B: return 32770;
    case SDL_CONTROLLER_BUTTON_X: return 32771;
    case SDL_CONTROLLER_BUTTON_Y: return 32772;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 32773;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 32774;
    // 32775 and 32776 are the triggers, which SDL reports as axes.
    case SDL_CONTROLLER_BUTTON_BACK: return 32777;
    case SDL_CONTROLLER_BUTTON_START: return 32778;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 32779;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 32780;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return 32781;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 32782;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 32783;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 32784;
    default: return std::nullopt;
    }
}

namespace {

constexpr int left_trigger_code = 32775, right_trigger_code = 32776;
// SDL reports triggers from 0 to 32767, so this is the first value in the upper half.
constexpr Sint16 trigger_half = 16384;

}  // namespace

struct SdlInput::Impl {
    // A slot is free exactly when `controller` is null; otherwise it owns the opened handle. The
    // index in `slots` is the pad number the game sees.
    struct Slot {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID instance = -1;
        // Last state queued for the left (0) and right (1) trigger, so that only changes produce
        // events.
        bool triggers[2] = {false, false};
    };
    bool controller_init = false;
    std::array<Slot, eng::Input::pad_slots> slots{};
    std::set<SDL_Keycode> keys_down;  // both shift keys share one code
    // An entry lives from an accepted finger down to its finger up, which frees the id for reuse.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
    int gui_w = 0, gui_h = 0;
    std::function<void()> on_device_reset;

    int slot_of(SDL_JoystickID instance) const {
        for (int i = 0; i < eng::Input::pad_slots; ++i) {
            if (slots[i].controller && slots[i].instance == instance) return i;
        }
        return -1;
    }

    // Only a finger down passes `create`. Motion or release of a finger that was never accepted
    // gets -1, and the caller drops it.
    int finger_id(SDL_TouchID touch, SDL_FingerID finger, bool create) {
        const auto key = std::make_pair(touch, finger);
        if (auto it = fingers.find(key); it != fingers.end()) return it->second;
        if (!create) return -1;
        // Small ids, lowest free first, so the game sees 0, 1, 2 like a phone reports.
        int id = 0;
        // The map is ordered by finger, not by id, so each bump needs a fresh scan. With stored
        // ids 1 then 0, candidate 0 is taken, the rescan finds 1 taken, and the next finds 2 free.
        for (bool taken = true; taken; ) {
            taken = false;
            for (const auto& [k, v] : fingers) {
                if (v == id) {
                    taken = true;
                    ++id;
                    break;
                }
            }
        }
        fingers[key] = id;
        return id;
    }

    void controller_added(int device_index, eng::Input& input);
    void controller_removed(SDL_JoystickID instance, eng::Input& input);
    bool handle(const SDL_Event& e, eng::Input& input, const WindowToGui& to_gui,
                bool no_window);
};

// The device index only serves to open the controller; later events name it by instance id, so
// that is what the slot stores. The lowest free slot is used.
void SdlInput::Impl::controller_added(int device_index, eng::Input& input) {
    if (!SDL_IsGameController(device_index)) return;
    SDL_GameController* gc = SDL_GameControllerOpen(device_index);
    if (!gc) return;
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    if (slot_of(instance) >= 0) {
        SDL_GameControllerClose(gc);  // already seen: the open above only added a reference
        return;
    }
    for (int i = 0; i < eng::Input::pad_slots; ++i) {
        if (slots[i].controller) continue;
        slots[i] = Slot{gc, instance, {false, false}};
        const char* name = SDL_GameControllerName(gc);
        eng::InputEvent ev{eng::InputEvent::Type::pad_connect};
        ev.finger = i;
        ev.name = name ? name : "";
        input.queue(std::move(ev));
        return;
    }
    SDL_GameControllerClose(gc);  // every slot taken
}

void SdlInput::Impl::controller_removed(SDL_JoystickID instance, eng::Input& input) {
    const int slot = slot_of(instance);
    if (slot < 0) return;
    SDL_GameControllerClose(slots[slot].controller);
    // Resetting the slot also forgets the trigger states, so the next controller here starts with
    // both released.
    slots[slot] = Slot{};
    eng::InputEvent ev{eng::InputEvent::Type::pad_disconnect};
    ev.finger = slot;
    input.queue(std::move(ev));
}

// Returns false only for a quit or a window close; ignored events return true.
bool SdlInput::Impl::handle(const SDL_Event& e, eng::Input& input, const WindowToGui& to_gui,
                            bool no_window) {
    using T = eng::InputEvent::Type;
    // Off-picture positions still move a finger, far away, so it lets go of its key.
    auto map_point = [&](int wx, int wy, double& gx, double& gy) {
        // These values survive only if there is no mapping or it leaves them alone.
        // `SdlRenderer::window_to_gui` writes real coordinates even outside the picture.
        gx = gy = -1e9;
        return to_gui && to_gui(wx, wy, gx, gy);
    };
    auto queue_point = [&](T type, int finger, double gx, double gy) {
        eng::InputEvent ev{type};
        ev.finger = finger;
        ev.x = gx;
        ev.y = gy;
        input.queue(std::move(ev));
    };

    switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
        return e.window.event != SDL_WINDOWEVENT_CLOSE;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        if (on_device_reset) on_device_reset();
        return true;

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is dropped, so holding a key queues a single `key_down`.
        if (e.key.repeat) return true;
        const SDL_Keycode sym = e.key.keysym.sym;
        const auto code = game_key_code(sym);
        if (!code) return true;
        auto others_hold = [&] {
            for (SDL_Keycode k : keys_down) {
                if (k != sym && game_key_code(k) == code) return true;
            }
            return false;
        };
        // With left shift held, pressing right shift queues nothing, and releasing left queues
        // nothing because right still holds the code. Releasing right then queues the one
        // `key_up`.
        const bool shared = others_hold();
        if (e.type == SDL_KEYDOWN) {
            keys_down.insert(sym);
        } else {
            keys_down.erase(sym);
        }
        // This return must come after `keys_down` is updated, or a later release would be judged
        // against stale keys.
        if (shared) return true;
        eng::InputEvent ev{e.type == SDL_KEYDOWN ? T::key_down : T::key_up};
        ev.code = *code;
        input.queue(std::move(ev));
        return true;
    }

    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Mouse events that SDL makes from touches are skipped because the finger events below
        // already cover them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) {
            return true;
        }
        double gx, gy;
        const bool on_picture = map_point(e.button.x, e.button.y, gx, gy);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            // A press off the picture is ignored, but a release is queued wherever it happens, so
            // a drag that leaves the picture still ends. Finger -1 marks the mouse.
            if (on_picture) queue_point(T::mouse_down, -1, gx, gy);
        } else {
            queue_point(T::mouse_up, -1, gx, gy);
        }
        return true;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
        double gx, gy;
        map_point(e.motion.x, e.motion.y, gx, gy);
        queue_point(T::mouse_move, -1, gx, gy);
        return true;
    }

    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // a mouse's synthetic touch
        const bool down = e.type == SDL_FINGERDOWN;
        const int id = finger_id(e.tfinger.touchId, e.tfinger.fingerId, down);
        if (id < 0) return true;
        // The id was read above, so the release still carries it although the entry is gone.
        if (e.type == SDL_FINGERUP) fingers.erase({e.tfinger.touchId, e.tfinger.fingerId});

        double gx = -1e9, gy = -1e9;
        bool on_picture = false;
        SDL_Window* window = no_window ? nullptr : SDL_GetWindowFromID(e.tfinger.windowID);
        if (window) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            // SDL gives touch positions as fractions of the window, while the mapping expects
            // window coordinates: 0.5 across a 960 wide window becomes 480.
            on_picture = map_point(static_cast<int>(e.tfinger.x * w),
                                   static_cast<int>(e.tfinger.y * h), gx, gy);
        } else {
            gx = e.tfinger.x * gui_w;
            gy = e.tfinger.y * gui_h;
            on_picture = true;
        }
        // A touch that begins off the picture gives its id back, so its later motion and release
        // are dropped too.
        if (down && !on_picture) {
            fingers.erase({e.tfinger.touchId, e.tfinger.fingerId});
            return true;
        }
        const T type = down ? T::touch_down : e.type == SDL_FINGERUP ? T::touch_up : T::touch_move;
        queue_point(type, id, gx, gy);
        return true;
    }

    // `which` is a device index when a controller is added but an instance id when it is removed.
    case SDL_CONTROLLERDEVICEADDED:
        controller_added(e.cdevice.which, input);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        controller_removed(e.cdevice.which, input);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const int slot = slot_of(e.cbutton.which);
        const auto code = game_pad_code(e.cbutton.button);
        if (slot < 0 || !code) return true;
        eng::InputEvent ev{e.type == SDL_CONTROLLERBUTTONDOWN ? T::pad_down : T::pad_up};
        ev.finger = slot;
        ev.code = *code;
        input.queue(std::move(ev));
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        const int slot = slot_of(e.caxis.which);
        const int axis = e.caxis.axis;
        if (slot < 0) return true;
        if (axis != SDL_CONTROLLER_AXIS_TRIGGERLEFT && axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
            return true;
        }
        const int t = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
        const bool pulled = e.caxis.value >= trigger_half;
        // The axis reports many values per pull, and only crossing the threshold counts: 12000,
        // 17000, 20000, 9000 queues `pad_down` at 17000 and `pad_up` at 9000.
        if (pulled == slots[slot].triggers[t]) return true;
        slots[slot].triggers[t] = pulled;
        eng::InputEvent ev{pulled ? T::pad_down : T::pad_up};
        ev.finger = slot;
        ev.code = t == 0 ? left_trigger_code : right_trigger_code;
        input.queue(std::move(ev));
        return true;
    }
    default: return true;
    }
}

SdlInput::SdlInput() : impl_(new Impl) {
    // A failure here is not fatal: the other input still works, and the flag keeps the destructor
    // from quitting a subsystem that never started.
    impl_->controller_init = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlInput::~SdlInput() {
    // Controllers are closed before their subsystem is shut down.
    for (auto& s : impl_->slots) {
        if (s.controller) SDL_GameControllerClose(s.controller);
    }
    if (impl_->controller_init) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    delete impl_;
}

bool SdlInput::handle(const SDL_Event& e, eng::Input& input, const SdlRenderer& renderer) {
    const WindowToGui to_gui = [&renderer](int wx, int wy, double& gx, double& gy) {
        return renderer.window_to_gui(wx, wy, gx, gy);
    };
    return impl_->handle(e, input, to_gui, !renderer.has_window());
}

bool SdlInput::pump(eng::Input& input, const SdlRenderer& renderer) {
    const WindowToGui to_gui = [&renderer](int wx, int wy, double& gx, double& gy) {
        return renderer.window_to_gui(wx, wy, gx, gy);
    };
    const bool no_window = !renderer.has_window();
    // In the loop below, `handle` stands left of `&&`, so events queued after a close are still
    // processed while the result stays false.
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) open = impl_->handle(e, input, to_gui, no_window) && open;
    return open;
}

// Passes false for `no_window`, so touches look up their window by id and fall back to the GUI
// size when none is found.
bool SdlInput::handle(const SDL_Event& e, eng::Input& input, const WindowToGui& to_gui) {
    return impl_->handle(e, input, to_gui, false);
}

bool SdlInput::pump(eng::Input& input, const WindowToGui& to_gui) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) open = impl_->handle(e, input, to_gui, false) && open;
    return open;
}

void SdlInput::set_gui_size(int width, int height) {
    impl_->gui_w = width;
    impl_->gui_h = height;
}

// The handler runs synchronously inside `handle` or `pump`; an empty one turns the notification
// off.
void SdlInput::set_device_reset_handler(std::function<void()> handler) {
    impl_->on_device_reset = std::move(handler);
}

}  // namespace plat
