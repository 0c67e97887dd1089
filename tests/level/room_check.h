#pragma once
// Rules every room of the game keeps, checked from the room's file and from the room
// as the game builds it.
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace room_check {

/** One broken rule: which room, which placed object (its id in the map), which rule. */
struct Problem {
    std::string room;
    int object = 0;  // 0: the room itself
    std::string kind;
    double x = 0, y = 0;
    std::string rule;
};
std::string describe(const Problem& p);

/**
 * Kinds that may stand inside solid ground (ground kinds themselves are always allowed):
 * invisible markers laid over walls, and the spike that is its own ground tile.
 */
const std::set<std::string>& lives_in_ground();

/**
 * Checks one room. name is its name in the room order (a room outside it has no next
 * room); built tells whether a room of that name exists. Rules:
 * - every placed kind, and every tile layer's kind, is registered;
 * - no placed instance overlaps solid ground unless its kind lives there;
 * - no coin (any member of obj_coin5) hangs over or lies on a hazard: the column under
 *   it down to the ground holds no trap_spine member;
 * - a teleporter's next room in the order exists; only the last built level's may
 *   lead to the level after it while that is not built yet.
 */
std::vector<Problem> check_room(const std::string& name, const std::string& json_text,
                                const std::function<bool(const std::string&)>& built);

}  // namespace room_check
