#pragma once
#include "game/enemies/obj_dog.h"

/**
 * The tank's crew on its roof, a member of the enemy family: the soldier's shots on it
 * flash the whole tank (its hp never ends it), and a stomp knocks it off. The hull carries
 * it and removes it once it lies knocked out.
 */
class boss_tank_mob final : public obj_dog {
public:
    /** At creation: its body, a crew that no bomb and no hazard touches. */
    void on_create() override;
    const game::EnemyRules& rules() const override;
    /** Once stomped: one knocked-out crew where it stands. */
    void stomp_answer() override;
    /** In the room draw pass: in solid white while the boss flashes. */
    void on_draw() override;
    void fields(eng::FieldVisitor& v) override;

    eng::Handle knocked_out;  // the knocked-out crew it left, once stomped

protected:
    /** A shot's hit becomes the boss's flash. */
    void motion() override;
};

/** The knocked-out crew: thrown up off the roof, gone after 150 frames. */
class boss_tank_mob_flip final : public eng::Instance {
public:
    static constexpr int down_frames = 150;
    enum Alarm : int { gone = 0 };
    /** At creation: its body and the throw up. */
    void on_create() override;
    /** Each step: the pause freeze. */
    void on_step() override;
    void on_alarm(int n) override;
    /** In the room draw pass: in solid white while the boss flashes. */
    void on_draw() override;
};
