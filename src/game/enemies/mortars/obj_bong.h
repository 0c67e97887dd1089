#pragma once
#include "game/enemies/obj_dog.h"

/**
 * The stationary mortar. It never moves; a soldier close by with open sky over his head
 * sets off its launch sheet, at whose end one shell is lobbed at him. It may be set off
 * again a fixed time after, launched or not. Water and spikes do not harm it.
 */
class obj_bong : public obj_dog {
public:
    enum Alarm : int {
        rearm = 0,  // free to be set off again
    };
    static constexpr const char* launch_sprite = "spr_bong";
    static constexpr double start_hp = 180;
    /** Frames per step of the launch sheet once set off. */
    static constexpr double launch_rate = 0.5;
    static constexpr int rearm_steps = 65;
    /** The trigger box around its origin. */
    static constexpr double reach_left = 64, reach_right = 80, reach_up = 64, reach_down = 32;
    /** A roof over the soldier between these heights above his feet keeps it quiet. */
    static constexpr double roof_low = 5, roof_high = 32;
    /** Where the shell leaves, from its origin. */
    static constexpr double muzzle_dx = 7, muzzle_dy = -18;
    /** With nobody to aim at, or a soldier out of hearts, a shell lands this far right. */
    static constexpr double blind_range = 20;
    /** Its art stands right of its origin; the box, coin and burst follow it. */
    static constexpr double art_dx = 7.5;

    void on_create() override;
    /** The end of the launch sheet: the shell, and the sheet rests at its first frame. */
    void on_animation_end() override;
    void fields(eng::FieldVisitor& v) override;
    const game::EnemyRules& rules() const override;
    /** Its coin and flying burst, both at its own depth, beside its origin like its art. */
    static game::Remains remains();

    double attack = 0;  // 1 from a trigger until the rearm alarm
    bool launching() const { return image_speed != 0; }

protected:
    /** The trigger. */
    void motion() override;
    void alarm_rule(int n) override;
};
