#pragma once
#include "engine/core/game.h"
#include "game/bosses/framework/boss_part.h"

class boss_tank_wheleup;

/**
 * What the tank's two guns share: each counts the frames in which the soldier stands in
 * its sight line (only with the crew aboard and the tank active), fires a volley at
 * thirty, and copies the hull's active. Placed at the hull's origin, they look where it looks.
 */
class tank_gun : public boss_part {
public:
    static constexpr int frames_to_fire = 30;
    static constexpr double sight_from = 20, sight_to = 200;  // px ahead of the hull's origin
    static constexpr double muzzle_ahead = 18;

    /** Each step: the freeze, the count, the volley's start, the hull's active. */
    void on_step() override;
    /** Called in the room draw pass: in solid white while the boss flashes. */
    void on_draw() override { draw_part(); }
    void fields(eng::FieldVisitor& v) override;

    int count = 0;   // frames of the soldier in its line, 0 to 30
    int bullet = 0;  // shots of the current volley
    eng::Handle hull;

    /** Whether the soldier's box meets this gun's sight line. */
    bool sees_player() const;

protected:
    /** The height of its sight line above the origin. */
    virtual double sight_height() const = 0;
    /** Called each step while count is 30 and the crew is aboard. */
    virtual void at_thirty() = 0;
    /** The other gun, whose count starts again when this one fires. */
    tank_gun* other() const;
};

/** The head gun: five bullets a volley, one per play of its firing animation. */
class boss_tank_dau final : public tank_gun {
public:
    static constexpr int volley = 5;
    static constexpr double muzzle_height = 39;
    /** At creation: at rest, not damageable. */
    void on_create() override;
    /** At the end of each firing animation: one bullet; the fifth ends the volley. */
    void on_animation_end() override;

protected:
    double sight_height() const override { return muzzle_height; }
    void at_thirty() override;
};

/** The body cannon: its barrel comes out, four shells, and it goes in again. */
class boss_tank_than final : public tank_gun {
public:
    static constexpr int volley = 4;
    static constexpr double sight_line_height = 12, muzzle_height = 10;
    static constexpr double barrel_speed = 1.5;
    static constexpr int barrel_out_frame = 6;
    /** At creation: the barrel in, stopped, not damageable. */
    void on_create() override;
    /** At each end of a sheet: barrel out, a shell, barrel in, in that order. */
    void on_animation_end() override;

protected:
    double sight_height() const override { return sight_line_height; }
    void at_thirty() override;

private:
    void fire_shell();
};
