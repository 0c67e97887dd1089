#pragma once
#include "engine/core/game.h"
#include "game/bosses/framework/boss_part.h"

/**
 * The tank: a hull on tracks that carries its body cannon, rear wheels, head gun and a
 * crew member on its roof. Every thirty frames of boss flash drive it across the arena
 * until it meets the wall or the end of the ground, where it turns round. A stomped crew
 * halts it until a new one climbs aboard.
 *
 * Every tank picture looks left at scale +1; the tank looks toward -image_xscale.
 */
class boss_tank_wheleup final : public boss_part {
public:
    static constexpr double full_hp = 4000;
    static constexpr int flashes_to_drive = 30;
    static constexpr double crew_lift = 46;  // the crew stands this far above the hull's origin
    // It stops when a wall is this far ahead at this height, or the ground this far ahead ends.
    static constexpr double wall_ahead = 30, wall_height = 5;
    static constexpr double ledge_ahead = 31, ledge_depth = 1;
    static constexpr int shake_at_rest = 7, shake_driving = 4;
    static constexpr int wake_frames = 100;
    static constexpr double body_width = 46;  // its physics box, centred on the origin

    enum Alarm : int {
        shake = 0,  // the upper parts bob by a pixel
        wake = 2,   // 100 after the trigger: damageable and counting
    };

    /** At creation: the fight's hit points; its parts and crew in place, not damageable. */
    void on_create() override;
    /** After the room is made: a tank the map placed mirrored takes that facing, parts too. */
    void on_room_start() override;
    /** Each step: the freeze, the trigger, carrying, driving, the crew, the end of the fight. */
    void on_step() override;
    void on_alarm(int n) override;
    /** At the end of the turn: it looks the other way and gets its parts back. */
    void on_animation_end() override;
    /** Called in the room draw pass: in solid white while the boss flashes. */
    void on_draw() override;
    /** Last in the frame: counts the flash frames seen with the crew aboard, then the flash. */
    void on_frame_end() override;
    void fields(eng::FieldVisitor& v) override;

    /** Whether it is turning round (no parts, no crew). */
    bool turning() const;
    /** The side it faces first: the placed facing, +1 (wall on the left) or -1 (the mirror). */
    double first_facing() const { return mirror; }

    double speed = 0;  // signed drive speed, px per step
    int hit_count = 0;
    int shake_var = 0;
    int shake_time = shake_at_rest;
    int triggered = 0;  // the trigger's latch
    double mirror = 1;  // -1 when placed mirrored: every left and right of its rules swap
    int exit_gate = 0;  // the arena's exit gate: its object id in the room's map, 0 none
    eng::Handle cannon, wheels, head_gun, crew;

private:
    void make_body();
    void make_parts();
    void remove_parts();
    void test_trigger();
    void carry_and_drive();
    void turn();
    void crew_change();
    bool block_at(double px, double py) const;
    void end_of_fight();
};
