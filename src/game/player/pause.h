#pragma once
#include "engine/core/instance.h"
#include "game/player/level_menu_panel.h"

/**
 * The pause menu. While it is open global.c_gamepause is 1 and every object that
 * honours it has frozen itself; resuming wakes everything again. It is never frozen.
 * Kind "pause"; the class has a trailing underscore as the C library owns ::pause.
 */
class pause_ final : public eng::Instance {
public:
    /** Called when the player asks to pause: refuses at once where a pause makes no sense. */
    void on_create() override;
    /** Called every step: a new press of the pause key resumes at once, control untouched. */
    void on_step() override;
    /** Called in the room draw pass: the menu draws only on the GUI layer. */
    void on_draw() override {}
    /** Called on the GUI layer: the menu, and the one item chosen this frame. */
    void on_draw_gui() override;
    /** Called when the menu is destroyed: its touch keys go with it. */
    void on_destroy() override;
    void fields(eng::FieldVisitor& v) override {
        v("hp", hp)("hpmax", hpmax)("select", panel.select)("selectmax", panel.selectmax);
    }

    double hp = 0, hpmax = 0;  // the player's hearts when the menu opened
    game::LevelMenuPanel panel;

private:
    bool refused() const;
    /** Unfreezes the world; a resume by the menu item also hands control back slowly. */
    void resume(bool hand_back);
};
