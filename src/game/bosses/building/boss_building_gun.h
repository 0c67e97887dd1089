#pragma once
#include "game/bosses/framework/boss_part.h"

/**
 * The wall gun: it slides up and down the building's face to the height of a soldier
 * standing in front of it, fires two bullets, rests 50 frames, and while it has no
 * target drifts 1 px a step within its band.
 */
class boss_building_gun final : public boss_part {
public:
    static constexpr double zone_width = 144, zone_height = 48;  // left of it, from its home down
    static constexpr double aim_above_feet = 14;
    // The aim is held within [home + aim_low, home + aim_high], the gun within its band.
    static constexpr double aim_low = -5, aim_high = 35;
    static constexpr double band_low = -3, band_high = 33;
    static constexpr double slide_speed = 2;
    static constexpr double slide_reach = 2;  // this near the aim, it fires
    static constexpr double second_muzzle_dx = 25;
    static constexpr int rest_frames = 50;
    static constexpr double no_aim = -99;

    enum Alarm : int { rest_end = 0 };

    /** At creation: its home height, at rest, not damageable. */
    void on_create() override;
    /** Each step: the freeze, its wreck below zero, waking, aiming, sliding, drifting. */
    void on_step() override;
    void on_alarm(int n) override;
    /** At the end of each shot: the bullet, then the next shot or the rest. */
    void on_animation_end() override;
    /** Called in the room draw pass: white while the boss flashes. */
    void on_draw() override { draw_part(); }
    void fields(eng::FieldVisitor& v) override;

    double speed = 0;
    double yset = no_aim;
    double ycollition = 0;
    int shotactive = 0;
    double speed2 = 1;
    int shottime = 0;

private:
    bool resting() const;
    void drift();
    void aim();
    void fire(double muzzle_x);
};

/** What is left of the wall gun: it flashes with the building and hangs there at the end. */
class boss_building_gun1_explotion final : public eng::Instance {
public:
    /** At creation: its sparking picture. */
    void on_create() override;
    /** Each step: the pause freeze. */
    void on_step() override;
    /** Called in the room draw pass: white while the boss flashes. */
    void on_draw() override;
};
