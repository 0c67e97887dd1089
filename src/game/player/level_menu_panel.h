#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/game.h"
#include "engine/core/instance.h"
#include "engine/input/input.h"
#include "engine/input/keycodes.h"

namespace game {

/**
 * The one look and input scheme of the in-level menus (pause, revive offer, level
 * failed, level complete): a framed box with a title and a row of up to four slots,
 * each with its icon and a 48 x 48 touch key. A menu holds one, opens it when it
 * shows, calls update() once per frame and closes it when it goes.
 *
 *     panel.icons = {"spr_pause", "spr_sfx", "spr_music", "spr_exit"};
 *     panel.codes[3] = eng::key::g;
 *     panel.open(game());
 *     ...
 *     panel.draw_box(game(), "GAME PAUSED", 350);
 *     int slot = panel.update(game());
 *     if (!panel.apply_switch(slot) && slot == 0) ...
 *     panel.draw_icons(game());
 */
class LevelMenuPanel {
public:
    static constexpr int slot_count = 4;
    static constexpr int none = -1;  // update(): nothing chosen this frame
    static constexpr double x1 = 300, x2 = 579;
    static constexpr std::array<double, slot_count> slot_x{310, 374, 443, 512};
    static constexpr double key_size = 48;
    static constexpr const char* title_font = "font0_game_pause";
    static constexpr const char* item_font = "font0_game_pause1";

    /** How far everything moves down on views taller than 160 pixels, in GUI pixels. */
    static double shift();
    static double y1() { return 160 + shift(); }
    static double y2() { return 230 + shift(); }
    static double slot_y() { return 172 + shift(); }
    static double title_y() { return 120 + shift(); }

    /** The slots' usual touch codes: the numeric keypad's 0 to 3. */
    static constexpr std::array<int, slot_count> slot_codes{eng::key::numpad0, eng::key::numpad1,
                                                            eng::key::numpad2, eng::key::numpad3};
    /** Touch codes of the slots (0: no key); the last differs between menus. */
    std::array<int, slot_count> codes = slot_codes;
    /** Slot icons; slots 1 and 2 show frame 1 while their switch is off. Empty: not drawn. */
    std::array<std::string, slot_count> icons{};
    int select = 0;
    int selectmax = slot_count - 1;

    /** Registers the slots' touch keys; a second open keeps the first set. */
    void open(eng::Game& g);
    /** Deletes the touch keys; safe to call when closed. */
    void close(eng::Game& g);
    bool is_open() const { return open_; }

    /**
     * Reads this frame's input: right and left move the selection round with a click,
     * then the slots' touch codes (first to last) act directly, then confirm clicks and
     * acts on the selection. Returns the one slot chosen this frame, or none: two codes
     * in one frame never act twice.
     */
    int update(eng::Game& g);
    /** The jump key or its pad button, for menus that can be backed out of. */
    static bool back_pressed(eng::Game& g);

    /** Panel box (black at 0.3 with a white border) and the title. */
    void draw_box(eng::Game& g, std::string_view title, double title_x) const;
    /** The icons, the selected one tinted yellow. */
    void draw_icons(eng::Game& g) const;
    /** Colour of a slot's item: yellow when selected. */
    eng::Color item_color(int slot) const {
        return slot == select ? eng::colors::yellow : eng::colors::white;
    }

    /**
     * For the four-icon menus: flips the sound-effects (slot 1) or music (slot 2) switch
     * and saves it; false for any other slot.
     */
    static bool apply_switch(int slot);
    /** Black at 0.7 over the whole GUI layer. */
    static void draw_darkening(eng::Game& g);
    /** The menu click, while sound effects are on. */
    static void click(eng::Game& g);

private:
    std::array<eng::VirtualKeyId, slot_count> keys_{};
    bool open_ = false;
};

}  // namespace game
