#pragma once
#include "engine/core/instance.h"
#include "game/headquarters/menu_help.h"
#include "game/player/level_menu_panel.h"

/**
 * The booth at a level's end. The player's talk test opens it like a dialog; its door
 * slides open around him and the level-complete menu shows. Going on or exiting saves
 * the next room and the coins and starts the beam; backing out hands it to a closing
 * door, which puts a fresh closed booth back.
 */
class tele_port_putton_room final : public menu_help {
public:
    static constexpr int open_frame = 7;

    /** Called when placed (or re-placed by the closing door): closed, keys registered. */
    void on_create() override;
    /** Called every step: freeze, back-out, opening, background frame, bomb sweep. */
    void on_step() override;
    /** Called when the opening sheet ends: the door is open, the menu shows. */
    void on_animation_end() override;
    /** Called on the GUI layer: the level-complete menu while the door is open. */
    void on_draw_gui() override;
    /** Called when removed: its touch keys go with it. */
    void on_destroy() override;
    void fields(eng::FieldVisitor& v) override;

    /** The room after this one in the room order, or -1 when there is none or it is not built. */
    int next_room() const;

    int close = 0;           // 1 once the door is fully open
    eng::Handle tele_light;  // the beam, once started
    eng::Handle background;  // its teleport_background
    game::LevelMenuPanel panel;

private:
    bool beam_started() const;
    /** Next level (true) or exit to the title (false). */
    void leave(bool next_level);
};

/** The booth's back wall, drawn behind the player; its frame follows the door. */
class teleport_background final : public eng::Instance {
public:
    /** Called when the booth makes it: still, behind the player. */
    void on_create() override;
    /** Called every step: only the pause freeze; its frame is set by the door. */
    void on_step() override;
};

/** The door sliding shut after a back-out; it then puts a closed booth in its place. */
class tele_port_close final : public eng::Instance {
public:
    /** Called when the booth backs out: the open frame, playing backwards. */
    void on_create() override;
    /** Called every step: pause freeze, the old background follows the door. */
    void on_step() override;
    /** Called when the door is shut: a new booth, control handed back. */
    void on_animation_end() override;
    void fields(eng::FieldVisitor& v) override { v("background", background); }

    eng::Handle background;  // the old booth's background, removed once shut
};
