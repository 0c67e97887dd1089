#pragma once
#include <string>

namespace game {

/** The four tracks, played as looped sounds. */
inline constexpr const char* track_title = "mus_title";
inline constexpr const char* track_level1 = "mus_level1";
inline constexpr const char* track_level2 = "mus_level2";
inline constexpr const char* track_level3 = "mus_level3";

/** The track of a room by its group, or "" for a room outside the table. */
std::string music_of_room(const std::string& room);

}  // namespace game
