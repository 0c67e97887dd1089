#pragma once

/**
 * Every physics number of the soldier, tuned together. The world is 32 px per
 * metre stepped at 1/60 s; a force F held for one step gives the impulse F / 60.
 *
 * With the mass below the jump force 2450 leaves the ground at about 4.2 px per
 * step; under a gravity of 1/6 px per step squared (600 px/s^2) the feet rise
 * about 50 px (three tiles and a little spare) and land again after about 55
 * steps including the capped fall. The stomp bounce 2400 gives nearly the same
 * hop, the knock-backs 500 a short backward hop of about 2 px and 0.85 px per step.
 */
namespace player_tuning {

// World gravity, set by the player's creation (room pixels per step squared).
inline constexpr double gravity = 1.0 / 6.0;

inline constexpr double mass_kg = 5.2;

// The body box, in pixels from the origin (the feet). A little narrower than the
// sprite's box (x - 5 to x + 5): walking stops when the sprite's box meets a wall,
// so the body itself never presses against one and cannot hang on it.
inline constexpr double body_half_width = 4;
inline constexpr double body_top = -20;  // the sprite's box top is 21 above the feet
// Lower corners cut off so the feet slide over the seams between tiles.
inline constexpr double foot_chamfer = 1.5;
// Box2D lets resting bodies sink a little into each other past their skins; the body's
// bottom sits that much above the origin so the origin rests on the ground's top.
inline constexpr double foot_lift = 0.2;

// No friction: he walks by position and rides platforms by a joint, and a
// frictionless side never catches on a wall in a jump.
inline constexpr double friction = 0;

// Forces, in world units.
inline constexpr double jump_force = 2450;
inline constexpr double stomp_force = 2400;
inline constexpr double death_hop_force = 2500;

// Riding joint against the platform under the feet.
inline constexpr double ride_max_force = 1000;
inline constexpr double ride_max_torque = 1000;

// Downward speed limit, px per step, as the body actually moves in a step.
inline constexpr double fall_cap = 2.5;

// Walking, px per step by position.
inline constexpr double walk_step = 1;

}  // namespace player_tuning
