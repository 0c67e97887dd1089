#pragma once
#include <string>

#include "game/headquarters/gamepad/gamepad_screen.h"
#include "game/headquarters/gamepad/pad_buttons.h"

/**
 * A capture screen: waits for a press on the pad in use, then gives the player a
 * window of 40 steps in which a later press replaces it, and binds the last one
 * to its action unless another action has that button. One class for the six
 * actions; each row of its registration names the action.
 */
class menu_help_gamepad_capture final : public gamepad_screen {
public:
    struct Params {
        game::pad::Action action;
    };
    enum Alarm : int { capture_window = 0 };
    static constexpr int window_steps = 40;
    static constexpr double panel_bottom = 180;

    /** Called once: an open sub-dialog with nothing recorded. */
    void on_create() override;
    /** Called every step: the pause, the keyboard cancel, the buttons read. */
    void on_step() override;
    /** Called when the window ends: bind, or refuse with the error click. */
    void on_alarm(int n) override;
    /** Called on the GUI layer: the shared dialog, the label and the recorded name. */
    void on_draw_gui() override;
    void fields(eng::FieldVisitor& v) override;

    /** The registered kind that captures for the action; null when there is none. */
    static const eng::KindInfo* kind_for(const eng::Registry& r, game::pad::Action action);
    game::pad::Action action() const { return kind().variant<Params>().action; }

    int GP_button_press = 32769;
    std::string GP_button_press_string = " ";  // a blank: nothing recorded yet
    int setup = 0;                             // 1 while the window runs

protected:
    bool close_allowed() const override { return setup == 0; }

private:
    bool recorded() const { return GP_button_press_string != " "; }
    void read_buttons();
};
