#pragma once

namespace eng {
class Registry;
struct RoomData;
}  // namespace eng

namespace game {

/**
 * Whether every tank the room places has the arena its fight needs: ground under it, a
 * wall on the side it first drives to with the ground running up to it, and the end of
 * the ground on the other side before any wall or the room's edge (the mirror for a tank
 * placed with image_xscale -1). Throws eng::RoomError naming the room, the tank and what
 * is wrong.
 */
void check_tank_arenas(const eng::RoomData& room, const eng::Registry& r);

}  // namespace game
