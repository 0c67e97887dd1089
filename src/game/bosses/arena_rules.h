#pragma once
#include <string>

namespace eng {
struct RoomData;
class Registry;
}  // namespace eng

namespace game::boss {

/**
 * What each boss needs of the room it is placed in, checked when the room loads: the
 * first rule broken, or empty when the room may be entered.
 */
std::string arena_problems(const eng::RoomData& room, const eng::Registry& kinds);

}  // namespace game::boss
