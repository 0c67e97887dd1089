#pragma once
#include "engine/core/instance.h"

/** The shop room's header, drawn on the GUI layer centred at the top. */
class object334 final : public eng::Instance {
public:
    /** Called when the room starts. */
    void on_create() override;
    /** Called in the room draw pass: the header draws only on the GUI layer. */
    void on_draw() override {}
    /** Called on the GUI layer: its picture at the top centre of the screen. */
    void on_draw_gui() override;
};
