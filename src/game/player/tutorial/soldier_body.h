#pragma once
#include <cstdint>

#include "engine/core/instance.h"

namespace game {

/** The numbers of a self-playing soldier's body; its shape is the player's. */
struct SoldierBody {
    double mass_kg;
    double friction;
    uint16_t category;
    uint16_t mask;
};

/**
 * The soldiers that play by themselves are heavier than the player: the same jump force
 * then gives a lower, shorter hop that comes down on a dog running in from 48 to 64
 * pixels ahead instead of sailing over it.
 */
inline constexpr double self_play_mass_kg = 7.4;

/** Gives self the player's body shape with these numbers. */
void make_soldier_body(eng::Instance& self, const SoldierBody& b);

}  // namespace game
