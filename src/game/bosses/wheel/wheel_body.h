#pragma once
#include "engine/physics/physics.h"

namespace eng {
class Instance;
}

/**
 * The physics numbers of the wheel fight, tuned together under the soldier's gravity
 * (1/6 px per step squared; a force held one step gives the impulse F / 60).
 */
namespace wheel_tuning {

// Heavy: the hop (0, -6000) lifts it about 5 px, and a wall sends it back some 5 tiles.
inline constexpr double wheel_mass_kg = 40;
inline constexpr double wheel_radius = 18;  // px; the body under the spikes
// The lob: with this mass the throw (F, -1200), F = 230/64 per px of distance, comes down
// 35 px lower (the floor under the cannon's mouth) near its target.
inline constexpr double fireball_mass_kg = 2.1;
inline constexpr double pilot_mass_kg = 2;  // (0, -700) tosses him some 30 px up

/** A fixed-rotation dynamic disc of the given mass, resting its bottom on the origin. */
eng::Body* make_disc(eng::Instance& owner, double radius, double lift, double mass_kg,
                     uint16_t category, uint16_t mask, double friction);

}  // namespace wheel_tuning
