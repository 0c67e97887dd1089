#pragma once
#include <vector>

#include "game/headquarters/menu_help.h"

/**
 * The character booth: the soldier steps in, its door comes down over him and a
 * carousel of the twelve looks opens. He selects a look he owns, or unlocks
 * another for 500 coins; selecting, or the back key, lifts the door again and
 * a fresh closed booth takes its place.
 */
class menu_char_swich final : public menu_help {
public:
    static constexpr int door_travel = 27;  // pixels the door rises, one a step
    static constexpr double panel_bottom = 250;
    static constexpr double unlock_price = 500;
    static constexpr int looks = 12;
    static constexpr int booth_depth = 5;  // behind the soldier, before the rack's frame

    /** Called once: closed, door down, with a body the talk test takes the x of. */
    void on_create() override;
    /** Called every step: the pause, the back key, the facing and the door. */
    void on_step() override;
    /** Called in the room draw pass: the booth, lifted by the door's travel. */
    void on_draw() override;
    /** Called on the GUI layer: the panel with its carousel, once the door is down. */
    void on_draw_gui() override;
    void fields(eng::FieldVisitor& v) override;

    /** Whether the look is the player's: look 1 and looks 5 to 12 always, others once bought. */
    static bool owned(int look);
    /** The seven looks of the carousel, left to right, around the shown one. */
    static std::vector<int> carousel(int middle);

    int open = 0;   // 1 once the door has come down over the soldier
    int open2 = 0;  // 1 while the door goes up and down again on leaving
    int a = 0;      // the door's rise, 0 to 27
    int b = 0;      // its fall
    int olddepth = booth_depth;
    int char_select = 1;  // the look in the middle of the carousel

protected:
    std::vector<Row> rows() const override;
    void confirm() override;

private:
    void start_closing();
    void opening();
    void closing();
    void select_look();
    void unlock_look();
    void draw_carousel() const;
};
