#pragma once
#include "engine/core/instance.h"

namespace game {

/** Draws a sprite at three times its size, as everything on the GUI layer is. */
void draw_gui_sprite(eng::Game& g, const char* sprite, int frame, double x, double y,
                     double alpha = 1, eng::Color tint = eng::colors::white);

/** The hearts (hp full of hpmax) and the look icon of the upper HUD. */
void draw_hud_hearts(eng::Game& g, double hp, double hpmax);
/** The coin icon and the coin balance of the upper HUD. */
void draw_hud_coins(eng::Game& g);

/** The coin balance as the counter shows it, after the "X". */
std::string coin_text(double coins);

/**
 * Length in bar units (0 to 64) of the boss bar's fill: health a of the 64 units,
 * less the fill-in countdown b. Never negative, so a fill is never drawn mirrored.
 */
double boss_fill_units(double boss_hp, double boss_hp_max, double b);

}  // namespace game

/**
 * The player's heads-up display: hearts, look icon, rate button, coins, the boss bar
 * and the touch-button overlays, read fresh from the player and the globals each frame.
 */
class char_draw_gui final : public eng::Instance {
public:
    /** Called every step, paused or not: runs the boss bar's fill-in countdown. */
    void on_step() override;
    /** Called in the room draw pass: the HUD draws only on the GUI layer. */
    void on_draw() override {}
    /** Called on the GUI layer: the upper HUD while it is shown, the overlays always. */
    void on_draw_gui() override;
    void fields(eng::FieldVisitor& v) override { v("boss_hp_max", boss_hp_max)("b", b); }

    double boss_hp_max = 0;  // taken once, on the bar's first drawn frame
    double b = 0;            // fill-in countdown, 64 down to 0

private:
    void draw_boss_bar();
    void draw_overlays();
};
