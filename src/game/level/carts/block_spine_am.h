#pragma once
#include "game/level/block.h"

/**
 * The lid a spiked cart carries: ground the player can stand on, but never ride by
 * his friction joint. Its cart places it every step and removes it while the player
 * touches the cart.
 */
class block_spine_am final : public block {
public:
    /** At creation: the lid picture and a body the cart moves. */
    void on_create() override;
    /** First in the frame: the pause freeze, body and all. */
    void on_begin_step() override;

    /** Where the lid stands above its cart's origin, and its size. */
    static constexpr double rise = 32;
    static constexpr double width = 32;
    static constexpr double height = 8;
};
