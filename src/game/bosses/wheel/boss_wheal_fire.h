#pragma once
#include "game/level/trap_spine.h"

/**
 * A burning patch a fireball leaves on a tile: a hazard (not a boss part) that the
 * player's shots fly through. Glows white at first, burns out after 200 frames.
 */
class boss_wheal_fire final : public trap_spine {
public:
    enum Alarm : int {
        glow_end = 0,  // 20 frames: drawn normally from now on
        burn_out = 1,  // 200 frames: gone
    };
    /** At creation: one depth in front, its two timers. */
    void on_create() override;
    void on_alarm(int n) override;
    /** Called in the room draw pass: it draws in the draw-end pass instead. */
    void on_draw() override {}
    /** Called after all ordinary drawing: over the tile it burns on. */
    void on_draw_end() override;
    void fields(eng::FieldVisitor& v) override;

    int glow = 1;  // 1 while drawn in solid white
};
