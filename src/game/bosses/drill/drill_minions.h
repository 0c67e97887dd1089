#pragma once
#include "game/enemies/enemi_flip_parent.h"
#include "game/enemies/obj_dog.h"

/**
 * What the drill's minions share: each white frame one shows costs the boss 10 hit
 * points, counted after the frame's drawing (so a run without drawing loses the same);
 * the end of the fight kills them with their coin, the first one making the death.
 */
namespace drill {

inline constexpr double cost_per_white_frame = 10;

/** One frame of the minion's hit goes by, and the boss pays for it. */
void count_hit(game::Enemy& minion);
/** The end of the fight for a minion: the one death object, then its coin; true when it went. */
bool fight_over(game::Enemy& minion);
/** The facing toward the soldier; its own facing when he stands right above it. */
double toward_player(const game::Enemy& minion);

}  // namespace drill

/** The leaping minion: walks, turns to the soldier when struck, and leaps at him. */
class boss_drill final : public obj_dog {
public:
    enum Alarm : int {
        leap_over = 0,  // 100 after a leap: it may leap again, calm
        turn_over = 1,  // 30 after a turn to the soldier
    };
    static constexpr double start_hp = 150;
    static constexpr double leap_x = 3000, leap_y = 4000;
    static constexpr int leap_steps = 100, turn_steps = 30;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_frame_end() override;
    void fields(eng::FieldVisitor& v) override;
    const game::EnemyRules& rules() const override;

    /** The leap toward its facing. */
    void leap();

    double jump = 0;
    double triger2 = 0;

protected:
    void motion() override;
    void stomp_answer() override;
    void alarm_rule(int n) override;
};

/** The shooting minion: up out of its hole, two shots, then it closes and walks. */
class boss_drill_shot final : public obj_dog {
public:
    static constexpr int shots = 2;
    static constexpr double muzzle_x = 10, muzzle_y = -13;
    static constexpr double throw_up = 2000;

    void on_create() override;
    void on_step() override;
    void on_draw() override;
    void on_frame_end() override;
    void on_animation_end() override;
    void fields(eng::FieldVisitor& v) override;
    const game::EnemyRules& rules() const override;

    int shot_count = 0;

protected:
    void stomp_answer() override;
};

/** The knocked-out minion: harmless, it gets up 150 frames later walking the way it faced. */
class boss_drill_flip final : public game::KnockedOutForm {
public:
    void on_step() override;
    void on_draw() override;
    void on_frame_end() override;
    const game::EnemyRules& rules() const override;

protected:
    const char* form_sprite() const override { return "spr_drill_flip"; }
    void carry_back(Enemy& live) override;
};
