#pragma once
#include "engine/core/game.h"
#include "game/bosses/framework/boss_part.h"

/**
 * A roof cannon. The cannons stand in a row 12 px apart; the leftmost, the master,
 * counts the frames of the soldier in front of the building, and at 500 the row fires
 * three ripples of rising shells from left to right, then the master drops twelve
 * shells across the ground in front, sweeping right and next time left.
 */
class boss_building_canon final : public boss_part {
public:
    static constexpr double spacing = 12;
    static constexpr double neighbour_dy = 5;  // the neighbour is found at this point below
    // The master's zone: from 256 px left of it to it, 32 px above to 96 below.
    static constexpr double zone_left = 256, zone_up = 32, zone_down = 96;
    static constexpr int count_to_fire = 500;
    static constexpr int ripples = 3;
    static constexpr int barrage_shells = 12;
    static constexpr int barrage_gap = 10;  // frames between two falling shells
    // The sweep's first shell falls this far left of the master, each next 16 px on.
    static constexpr double sweep_far = 218, sweep_near = 42, sweep_step = 16;
    static constexpr double drop_height = 96;  // above the master
    static constexpr double shell_speed = 4;
    static constexpr int ground_hold = 50;  // the ground cannon's count during a barrage

    enum Alarm : int {
        next_fire = 0,  // fire now (the ripple reaching this cannon, or the master's next round)
        drop = 1,       // the master: one more falling shell
    };

    /** At creation: still, not damageable, its place in the row not known yet. */
    void on_create() override;
    /** Each step: the freeze, its place in the row, waking, the master's count. */
    void on_step() override;
    void on_alarm(int n) override;
    /** At the end of a firing: the shell goes up and the ripple moves on. */
    void on_animation_end() override;
    /** Called in the room draw pass: white while the boss flashes. */
    void on_draw() override { draw_part(); }
    void fields(eng::FieldVisitor& v) override;

    int master = 0;
    eng::Handle masterid;
    int count = 0;
    int bullet = 0;
    int bullet2 = 0;
    int right_turn = 0;
    int row_known = 0;  // 1 once it has looked for a neighbour on its left

private:
    void find_place_in_row();
    void fire();
    void drop_shell();
};
