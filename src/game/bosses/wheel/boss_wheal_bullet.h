#pragma once
#include "engine/core/instance.h"

/**
 * The wheel's fireball: lobbed by one throw, it bursts on the first tile its centre
 * enters (leaving a burning patch when the tile is near its own height), on a soldier
 * who can be hurt, or goes out in water.
 */
class boss_wheal_bullet final : public eng::Instance {
public:
    // A tile whose top is less than this above or below the fireball catches fire.
    static constexpr double patch_reach = 32;

    /** At creation: its body and the cannon's sound. */
    void on_create() override;
    /** Each step: the freeze, the room, tiles, the soldier, water. */
    void on_step() override;
};

/** A fireball's burst: plays once and goes, also while the game is paused. */
class boss_wheal_bullet_ex final : public eng::Instance {
public:
    /** At creation: the burst picture and its sound. */
    void on_create() override;
    /** When the burst has played through: removes itself. */
    void on_animation_end() override;
};
