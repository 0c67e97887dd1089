#pragma once
#include "game/enemies/obj_dog.h"

/**
 * The walking mortar. It patrols slowly, turning at walls and ledges; a soldier in the
 * box ahead of it stops it for a volley of three shells, each lobbed at where he stands
 * as it leaves. Then it patrols on, and for a while neither fires nor turns when shot.
 */
class obj_canon_fire : public obj_dog {
public:
    enum class Mode {
        ready,    // patrolling, free to fire and to turn on a shot
        volley,   // standing, one shell at the end of each loop of the firing sheet
        cooling,  // patrolling after a volley, blind and deaf until the alarm
    };
    enum Alarm : int {
        cool_down = 0,  // ends the cooling patrol
    };
    static constexpr const char* run_sprite = "spr_canon_fire_run";
    static constexpr const char* fire_sprite = "spr_canon_fire_fire";
    static constexpr double walk_speed = 0.5;
    static constexpr double start_hp = 180;
    static constexpr int shells_per_volley = 3;
    static constexpr int cooling_steps = 140;
    /** The trigger box: from its x this far ahead, and this far above and below its feet. */
    static constexpr double reach_ahead = 96, reach_up_down = 64;
    /** Where a shell leaves, above its origin. */
    static constexpr double muzzle_height = 13;
    /** The strongest sideways push; it lands a shell 112 px away. */
    static constexpr double max_push = 262.5;
    /** With nobody to aim at, a shell is lobbed this far ahead. */
    static constexpr double blind_range = 20;

    /** The push for a shell leaving at shell_x toward a soldier at target_x. */
    static double push_toward(double shell_x, double target_x);

    void on_create() override;
    /** The end of each loop of the firing sheet: one shell; the third ends the volley. */
    void on_animation_end() override;
    void fields(eng::FieldVisitor& v) override;
    const game::EnemyRules& rules() const override;

    Mode mode() const { return mode_; }
    int bullet_count = 0;  // shells of the current volley so far

protected:
    /** The turn on a shot, the trigger, then the patrol or standing still. */
    void motion() override;
    void alarm_rule(int n) override;

private:
    void fire_one();
    Mode mode_ = Mode::ready;
};
