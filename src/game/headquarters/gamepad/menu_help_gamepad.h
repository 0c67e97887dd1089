#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/headquarters/gamepad/gamepad_screen.h"

/**
 * The help desk's gamepad set-up: the pad in use and the button of each of the six
 * actions. Row 0 opens the device list, rows 1 to 6 the capture screen of their
 * action; each returns here and the row shows the new pad or button at once.
 */
class menu_help_gamepad final : public gamepad_screen {
public:
    static constexpr double panel_bottom = 230;

    /** Called once: an open sub-dialog of the help desk with seven rows. */
    void on_create() override;
    /** Called every step: close test, then the pad lists and the shown button names. */
    void on_step() override;
    /** Called on the GUI layer: the shared dialog, the pad picture, or word that pads are out. */
    void on_draw_gui() override;
    void fields(eng::FieldVisitor& v) override;

    /** The connected pads, rebuilt every step ("None" and -99 while there is none). */
    std::vector<std::string> gamepad_name;
    std::vector<int> gamepad_port;
    int gamepad_count = 0;
    /** Each action's button name, in the order of the rows 1 to 6. */
    std::array<std::string, 6> key_strings{};

    /** The pad's description while it is connected, otherwise "Not Detected!". */
    std::string pad_name() const;

protected:
    std::vector<Row> rows() const override;
    void confirm() override;

private:
    void find_pads();
};
