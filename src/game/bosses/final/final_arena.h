#pragma once

namespace eng {
class Registry;
struct RoomData;
}  // namespace eng

namespace game {

/**
 * The last boss parks its room's moving platform when the fight starts: a room that
 * places its controller without a trap_move_x_boss is refused (eng::RoomError naming the
 * room and the controller).
 */
void check_final_arena(const eng::RoomData& room, const eng::Registry& r);

}  // namespace game
