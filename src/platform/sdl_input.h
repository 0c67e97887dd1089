#pragma once
#include <functional>
#include <optional>

#include "engine/input/input.h"

union SDL_Event;

namespace plat {

class SdlRenderer;

/** Window pixels to GUI pixels (SdlRenderer::window_to_gui); false outside the picture. */
using WindowToGui = std::function<bool(int wx, int wy, double& gx, double& gy)>;

/** SDL key code to the game's key code, or nullopt for keys the game has no code for. */
std::optional<int> game_key_code(int sdl_keycode);
/** SDL game controller button to the game's pad code 32769..32784, or nullopt. */
std::optional<int> game_pad_code(int sdl_controller_button);

/**
 * Turns SDL events into the game's input events: keyboard, touch and mouse on
 * the GUI layer (a touch's synthetic mouse events are dropped), and game
 * controllers with hot-plugging into device slots.
 */
class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;
    /** Handles one event; returns false when the window was closed. */
    bool handle(const SDL_Event& e, eng::Input& input, const SdlRenderer& renderer);
    /** Polls every pending event; returns false when the window was closed. */
    bool pump(eng::Input& input, const SdlRenderer& renderer);
    /** The same with a bare mapping; touches without a window map onto the GUI size. */
    bool handle(const SDL_Event& e, eng::Input& input, const WindowToGui& to_gui);
    bool pump(eng::Input& input, const WindowToGui& to_gui);
    /** GUI layer size, for touches that come with no window; set by the frame. */
    void set_gui_size(int width, int height);
    /** Called when SDL reports lost render targets or a lost render device. */
    void set_device_reset_handler(std::function<void()> handler);

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace plat
