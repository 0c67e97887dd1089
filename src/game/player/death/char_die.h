#pragma once
#include "engine/core/instance.h"
#include "engine/input/input.h"
#include "game/player/level_menu_panel.h"

/**
 * The soldier's body after his death: shows his hit pose and hops, saves the coins,
 * then darkens the screen, lets the revive offer ask its question and finally shows
 * the level-failed menu (retry, sound, music, exit, the upgrade room and, with a
 * death photo, a card to share it).
 */
class char_die : public eng::Instance {
public:
    /** Called at the death: the music stops, the coins are saved, the death is counted. */
    void on_create() override;
    /** Called every step: freezes with the rest of the world while paused. */
    void on_step() override;
    /** Called when a timer runs out: 0 darkens and asks for the revive, 1 shows the menu. */
    void on_alarm(int n) override;
    /** Called in the room draw pass: it draws over everything, in the draw end. */
    void on_draw() override {}
    /** Called after the room is drawn: the hit pose with the gun over it. */
    void on_draw_end() override;
    /** Called on the GUI layer: the darkening and the level-failed menu. */
    void on_draw_gui() override;
    /** Called when it is destroyed (a revive): its touch keys go with it. */
    void on_destroy() override;
    void fields(eng::FieldVisitor& v) override {
        v("active", active)("black_draw", black_draw)("select", panel.select)(
            "selectmax", panel.selectmax)("C_sprite_gun", C_sprite_gun)("upgrade_armed",
                                                                        upgrade_armed);
    }

    int active = 0;        // 1 while the level-failed menu is shown
    int black_draw = 0;    // 1 from the end of the fall: the screen is darkened
    int C_sprite_gun = 0;  // sprite number of the gun overlay
    // The upgrade button acts on a release only after a press the menu saw itself, so a
    // key still held from the revive offer's "No" does not carry him off on release.
    int upgrade_armed = 0;
    game::LevelMenuPanel panel;

    /** Where the share card stands on the GUI layer (its photo's top-left). */
    static double card_x();
    static double card_y();

private:
    void make_body();
    void open_menu();
    void close_menu();
    void menu();
    void share_card();
    void retry();
    void leave_for(const char* room);

    eng::VirtualKeyId upgrade_key_ = 0, share_key_ = 0;
};
