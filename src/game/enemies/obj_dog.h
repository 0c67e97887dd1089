#pragma once
#include "game/enemies/enemy.h"

/**
 * The root of every live enemy, and the base ground walker. It patrols, turns at
 * walls and ledges, runs at the player it sees, stands at a ledge between them,
 * and after losing him glides to a stop, looks around once and walks on.
 * Other live kinds derive from it and replace only what differs.
 */
class obj_dog : public game::Enemy {
public:
    /** What a walker is doing; each state shows its own sprite. */
    enum class State {
        calm,            // walking its patrol
        angry,           // running at the player
        parked,          // angry, standing at a ledge between it and the player
        looking_around,  // calmed down: gliding to a stop, looking ahead and behind once
    };
    /** Its timers: the index in alarm of each (the bomb latch is the family's). */
    enum Alarm : int {
        calm_down = 0,  // the anger ends unless it still sees the player
    };

    /** At creation: its body and its calm walk to the right. */
    void on_create() override;
    /** When an animation ends: the look-around gives way to the calm walk. */
    void on_animation_end() override;
    void fields(eng::FieldVisitor& v) override;
    const game::EnemyRules& rules() const override;

    double flip = 0;    // 1 once stomped; the next step turns it into its knocked-out form
    double speed = 1;   // the patrol speed, px per step; its sign is where it walks
    double omega = 0;   // the glide after calming down, decaying to 0
    double triger = 0;  // a shot has turned it on the player since it last calmed down

    State state() const { return state_; }
    /** Angry or parked, as 1 or 0 (the dumped angry field). */
    double angry() const { return is_angry() ? 1 : 0; }
    bool is_angry() const { return state_ == State::angry || state_ == State::parked; }
    /** Takes state s and shows its sprite, keeping the frame index. */
    void enter(State s);
    /** Runs at new_speed and schedules the calm-down after steps, as sight or a shot does. */
    void get_angry(double new_speed, int steps = anger_steps);
    /** How long an anger lasts before the calm-down looks again. */
    static constexpr int anger_steps = 50;

    /** Replaces itself with its knocked-out form once flip is 1. */
    void stomp_answer() override;

protected:
    /** Walls, ledges, glide, velocity, facing, sight, the shot answer, the look-around. */
    void motion() override;
    /** Alarm calm_down. */
    void alarm_rule(int n) override;
    /** Called on the new knocked-out form after it has the facing and hp; for the carried extras.
     */
    virtual void carry_into(game::Enemy& /*form*/) {}
    /** How long an anger that its sight started lasts. */
    virtual int sight_anger_steps() const { return anger_steps; }

    /** Whether it sees the player on the line 128 px in direction dir, nothing solid between. */
    bool sees(double dir) const;
    /** The player on the sight line in direction dir (walls not considered), or null. */
    eng::Instance* on_sight_line(double dir) const;
    /** Whom it sees, chases and calms down from: the player. */
    virtual eng::Instance* quarry() const { return player(); }
    /** The kind its sight line looks for. */
    virtual const eng::KindInfo& quarry_kind() const;

private:
    State state_ = State::calm;
};
