#pragma once
#include "game/enemies/heads/head_walker.h"

/**
 * The spiked head: a simple walker covered in spikes. Any touch hurts the soldier and
 * it cannot be knocked out; a landing on it while he is invulnerable only marks its
 * flip, after which it is harmless to touch.
 */
class obj_spine_head final : public game::HeadWalker {
public:
    const game::EnemyRules& rules() const override;

protected:
    Start start() const override;
};

/**
 * A spiked head leaping straight up out of an ambush, turned toward the soldier; on
 * coming down onto the ground it walks on as a fresh spiked head.
 */
class obj_spine_head_jump final : public obj_dog {
public:
    /** Frames of its picture: rising and coming down. */
    enum Frame : int { rising = 0, falling = 1 };

    /** At creation: the leap, its sound and its facing. */
    void on_create() override;
    void on_animation_end() override {}
    const game::EnemyRules& rules() const override;

protected:
    /** Lands: gives way to a walking spiked head. */
    void motion() override;
    void alarm_rule(int /*n*/) override {}
};
