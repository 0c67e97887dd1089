#pragma once
#include <string>

#include "game/player/char_.h"
#include "game/player/tutorial_actor.h"

/**
 * The soldier of the tutorial room, who fights the tutorial dog by himself: he jumps on
 * it, drops a bomb beside it, walks to a turn marker, turns and shoots until it comes at
 * him again. Once it is dead he takes its coin, stands, and the room fades to the first
 * level. A member of the player kind, so the dog and the coin find him; the player only
 * watches, and Escape restarts the game.
 */
class char_tutorrial final : public char_, public game::TutorialActor {
public:
    /** At creation: the view, his body, look 4 with gun 1 and the fight's damage. */
    void on_create() override;
    /** Every step: his state's rule, then his walking animation. */
    void on_step() override;
    /** He has no pause to freeze in. */
    void on_end_step() override {}
    /** Alarm 0, every 3 steps: the shooting while idle. */
    void on_alarm(int n) override;
    void on_animation_end() override {}
    /** In the room draw pass: himself and the gun over him. */
    void on_draw() override;
    void on_draw_gui() override {}
    void fields(eng::FieldVisitor& v) override;

    int bomb_count = 0;  // steps walked since the stomp; the bomb drops at bomb_step
    int a = 0;           // steps stood once the coin is gone; the fade starts at fade_step
    double decoi_x = 0;  // the gun overlay's offset while in the shooting pose
    int stop_steps = 0;  // steps since the fight ended, while a coin was still there
    int air_steps = 0;   // steps in the current jump

    static constexpr int bomb_step = 10;
    static constexpr int fade_step = 30;
    // A coin he cannot reach in this long is left where it is.
    static constexpr int coin_patience = 240;
    static constexpr int first_level_room = 5;

private:
    void stay_or_idle();
    void jump_state();
    void walk_state();
    void stop_state();
    /** A jump that came down beside the dog: face it again and wait for it. */
    void missed_jump();
    bool on_ground() const;
    bool fight_is_on() const;
    void set_vx(double vx);
    double vx() const;
    const eng::Sprite* run_sprite() const;
    const eng::Sprite* pose_sprite() const;
};
