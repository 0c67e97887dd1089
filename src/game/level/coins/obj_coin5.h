#pragma once
#include "engine/core/instance.h"

/**
 * A coin that pops up out of a dying enemy and waits for the player. Touching it
 * credits one coin and turns it into a sparkle, which is never credited again.
 * Create one just above the enemy: game().create<obj_coin5>(x, y - 8), or by name.
 */
class obj_coin5 : public eng::Instance {
public:
    /** At creation: the coin picture, its body and the pop upward. */
    void on_create() override;
    /** Each step: the pause freeze, then pickup, water and leaving the room. */
    void on_step() override;
    /** When its animation has played through: a sparkle is done. */
    void on_animation_end() override;

    /** Whether it has been collected (or spoiled) and only sparkles now. */
    bool is_sparkle() const;
    /** Turns the coin into a sparkle without crediting it (the carts do this). */
    void sparkle();

    /** The coins it credits. */
    static constexpr double value = 1;

private:
    bool picked_up();
    bool left_room();
};

/** Dropped by some enemies; the same coin. */
class obj_coin1 final : public obj_coin5 {};

/** Dropped by some enemies; the same coin. */
class obj_coin2 final : public obj_coin5 {};
