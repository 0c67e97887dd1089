#pragma once
#include <string>
#include <vector>

#include "game/headquarters/gamepad/gamepad_screen.h"

/**
 * The list of connected pads (the first six), opened from the gamepad menu. The
 * confirm makes the selected pad the one in use for this run and goes back.
 */
class menu_help_gamepadset_device final : public gamepad_screen {
public:
    static constexpr double panel_bottom = 260;
    static constexpr int most_listed = 6;

    /** Called once: an open sub-dialog with no pad listed yet. */
    void on_create() override;
    /** Called every step: close test, then the list rebuilt from the pads plugged in. */
    void on_step() override;
    /** Called on the GUI layer: the shared dialog and the pad picture. */
    void on_draw_gui() override;
    void fields(eng::FieldVisitor& v) override;

    std::vector<std::string> gamepad_name;  // "None" while no pad is listed
    std::vector<int> gamepad_port;          // -99 while no pad is listed
    int gamepad_count = 0;                  // pads listed

protected:
    std::vector<Row> rows() const override;
    void confirm() override;
    void moved(int dir) override;

private:
    void list_pads();
};
