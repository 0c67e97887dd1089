#pragma once
#include "game/enemies/obj_dog.h"

/**
 * The kamikaze bomb: a walker that, once it has seen the soldier or been shot, chases
 * him at double speed, leaps over water toward him and blows up at the first wall in
 * its way or on touching him. It has no knocked-out form: landing on it is touching it.
 */
class obj_bomb final : public obj_dog {
public:
    /** What it shows; each look is one sprite. */
    enum class Look {
        walk,         // patrolling, or chasing again after a leap has landed
        chase,        // running at the soldier
        leap,         // in the air over water
        look_around,  // lost him: it stands and looks ahead, behind, ahead
    };
    /** Its timers: the index in alarm of each (the bomb latch is the family's). */
    enum Alarm : int {
        chase_check = 0,  // keeps the chase going while it still sees him, else gives up
    };
    static constexpr double walk_speed = 1;
    static constexpr double chase_speed = 2;
    static constexpr double sight_range = 128;
    static constexpr int first_chase_check = 80;
    static constexpr int chase_renewal = 60;
    static constexpr int mid_leap_check = 10;
    // The contact box: its own box widened on each side and raised at the top.
    static constexpr double contact_side = 5;
    static constexpr double contact_top = 10;
    // How far ahead it looks for water before leaping.
    static constexpr double water_ahead = 10;

    /** At creation: its body and its calm walk to the right. */
    void on_create() override;
    /** When the look-around has played once it walks on. */
    void on_animation_end() override;
    void fields(eng::FieldVisitor& v) override;
    const game::EnemyRules& rules() const override;

    double active = 0;  // 1 while it chases the soldier
    double jump = 0;    // 1 while it leaps over water

    Look look() const { return look_; }
    /** Takes look l and its sprite, keeping the frame index. */
    void show(Look l);
    /** A stomp sets flip like on any member, and it takes no notice. */
    void stomp_answer() override {}

protected:
    /** Leaps, walls, ledges, velocity, facing, sight, the shot answer, contact, look-around. */
    void motion() override;
    /** Alarm chase_check. */
    void alarm_rule(int n) override;

private:
    /** The soldier on its sight line toward dir, with nothing solid between them at y - 5. */
    eng::Instance* sees(double dir) const;
    /** Nothing solid on the line at y - 5 from it to the soldier's x. */
    bool clear_to(const eng::Instance& p) const;
    /** Sets off at new_speed: a hop in place, then the run. */
    void start_chase(double new_speed);
    /** Leaps over water ahead toward dir. */
    void leap(double dir);
    /** Gone in a blast, with or without its coin. */
    void blow_up(bool coin);
    /** Touching the soldier: hurts him if he can be hurt, then blows up. Returns true when gone. */
    bool contact();
    void look_around();

    Look look_ = Look::walk;
};
