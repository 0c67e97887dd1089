#pragma once
// Runs the game binary headless over a replay and reads the state it dumps at the end.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace replay_run {

/** The frame of the replay's last event. */
long last_frame(const std::filesystem::path& replay);

/**
 * Plays replay (none when empty) for frames frames, in room (the normal start when
 * empty), with the data folder data; returns the dump, or null when the run failed.
 */
nlohmann::json play(const std::string& room, const std::filesystem::path& replay, long frames,
                    const std::filesystem::path& data, const std::filesystem::path& work);

/** The booth of the dump's room, or null. */
const nlohmann::json* booth_of(const nlohmann::json& dump);

/** Whether the level's map ends it at the building's exit capsule instead of a booth. */
bool ends_at_capsule(const std::string& room);

/** The exit capsule of the dump's room, or null. */
const nlohmann::json* capsule_of(const nlohmann::json& dump);

/**
 * What keeps the dump from showing the building beaten and the soldier shut in its
 * capsule with nowhere to go: no room next saved, no teleport; empty when it shows that.
 */
std::string shut_capsule_problem(const nlohmann::json& dump, long next);

/** tests/replays/NAME.txt in the source tree. */
std::filesystem::path replay_of(const std::string& name);

}  // namespace replay_run
