#pragma once
#include "game/headquarters/menu_help.h"

/**
 * What the gamepad set-up screens share: each is a sub-dialog that stands in its
 * opener's place and shows the opener's figure there, a pad drawn on its panel, and
 * a way out of its own that hands the place back to the opener.
 */
class gamepad_screen : public menu_help {
public:
    /** Called in the room draw pass: the opener's figure, where it stood. */
    void on_draw() override;

protected:
    /** Members call this in their create event. */
    void setup_screen(double y2, CloseTest close = CloseTest::pressed);
    /** Resumes the opener and goes, like the back key but without its click. */
    void leave();
    /** The pad picture at the panel's top right; lit shows a button held down. */
    void draw_pad(bool lit) const;
    /** Whether the typed message is complete (the confirm, hint and rows are shown). */
    bool typed() const;

private:
    void take_opener_figure();
    bool figure_taken_ = false;
};
