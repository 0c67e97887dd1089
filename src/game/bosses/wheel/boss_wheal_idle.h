#pragma once
#include "engine/core/game.h"
#include "game/bosses/framework/boss_part.h"

/**
 * The wheel: a spiked wheel with its pilot that wakes when the soldier comes near,
 * rolls from wall to wall, and at each wall bounces back, shakes the camera and throws
 * its pilot out. Past a quarter of its hit points it also stops after every wall to lob
 * six fireballs at the floor under the soldier. Its one boss part is itself.
 */
class boss_wheal_idle final : public boss_part {
public:
    static constexpr double full_hp = 4000;
    // At or below this it fires after each wall; one hit point more and it only rolls.
    static constexpr double volley_hp = 3000;
    static constexpr double roll_speed = 4;  // px per step
    static constexpr int volley_size = 6;
    static constexpr double volley_spacing = 16;  // px between the aims of one volley

    // A timer set from another's event has a lower number, so that it is not also counted
    // down in the frame it is set.
    enum Alarm : int {
        roll_on = 0,     // 40 after the hop: it rolls again
        hop = 1,         // the pilot is back: it hops
        after_wall = 2,  // 100 after a wall: the pilot shows, or the cannon comes out
        wake = 3,        // 100 after the trigger: damageable and rolling
    };

    /** At creation: the fight's hit points, idle and not damageable. */
    void on_create() override;
    /** Each step: the freeze, the trigger, the walls, the rolling, the end of the fight. */
    void on_step() override;
    void on_alarm(int n) override;
    /** At each end of a sheet: the cannon's shots, one fireball a play. */
    void on_animation_end() override;
    /** Called in the room draw pass: it draws in the draw-end pass instead. */
    void on_draw() override {}
    /** Called after all ordinary drawing: the pilot on top, then the wheel. */
    void on_draw_end() override;
    /** Last in the frame: the fight's flash counts down here. */
    void on_frame_end() override;
    void fields(eng::FieldVisitor& v) override;

    /**
     * Where the n-th fireball (from 1) of a volley aimed at the tile at aim_x comes down:
     * 8 px into the tile, each next one 16 px farther on the soldier's side of that point.
     */
    static double target_x(double aim_x, int n, double player_x);
    /** The horizontal throw that brings a fireball from x down at target. */
    static double throw_force(double target, double from_x);

    double speed = 0;
    int run = 0;
    int pilot = 0;
    double pilot_xscale = 1;
    int bullet_count = 0;
    eng::Handle block_aim;
    eng::Handle thrown_pilot;
    int triggered = 0;  // the trigger's latch
    int exit_gate = 0;  // the arena's exit gate: its object id in the room's map, 0 none

private:
    void make_body();
    void test_trigger();
    void test_walls();
    bool wall_on(double line_x) const;
    void hit_wall(int side);
    void throw_fireball();
    void end_of_fight();
};
