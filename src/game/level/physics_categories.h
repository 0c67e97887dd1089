#pragma once
#include <cstdint>

namespace game {

/**
 * Collision category bits of the game's bodies. Each kind puts its own bit in
 * BodyDef::category and the bits it meets in BodyDef::mask; ground meets everything.
 */
namespace cat {
inline constexpr uint16_t ground = 1 << 0;  // block and its members
inline constexpr uint16_t player = 1 << 1;
inline constexpr uint16_t enemy = 1 << 2;  // live enemies and knocked-out forms
inline constexpr uint16_t shot = 1 << 3;   // the player's bullets
inline constexpr uint16_t shell = 1 << 4;  // enemy shots and shells
inline constexpr uint16_t bomb = 1 << 5;
inline constexpr uint16_t coin = 1 << 6;
inline constexpr uint16_t hazard = 1 << 7;  // hazards with a body (balls on ropes, carts)
inline constexpr uint16_t effect = 1 << 8;  // bodies of death hops and debris
inline constexpr uint16_t ghost = 1 << 9;   // the ghost scene's bodies: they meet only ground
inline constexpr uint16_t all = 0xFFFF;
}  // namespace cat

}  // namespace game
