// The whole game in one run, as a player would go: a fresh data folder, the title's
// START, the tutorial, then every built level in order by its replay, each one starting
// from the save the last one left. It prints the frames each level took.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include <unistd.h>

#include "game/game_setup.h"
#include "teleporter/binary_run.h"

namespace {

namespace fs = std::filesystem;

bool built(const std::string& room) {
    return fs::exists(fs::path(CORVEX_ASSET_DIR) / "rooms" / (room + ".tmj"));
}

}  // namespace

TEST(WholeGame, PlaysFromAFreshStartThroughEveryBuiltLevelInOrder) {
    const fs::path dir = fs::temp_directory_path() / ("corvex_whole_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path data = dir / "data";

    const fs::path start = replay_run::replay_of("start");
    const nlohmann::json first = replay_run::play("", start, 3000, data, dir);
    ASSERT_TRUE(first.is_object()) << "the start failed";
    ASSERT_EQ(first["room"]["name"], "Level_0") << "START and the tutorial lead to the first level";

    const auto& order = game::room_order();
    const long first_level = std::find(order.begin(), order.end(), "Level_0") - order.begin();
    const long tutorial = std::find(order.begin(), order.end(), "tutorial") - order.begin();
    long total = 0;
    for (long here = first_level; here < tutorial && built(order[here]); ++here) {
        const std::string& room = order[here];
        SCOPED_TRACE(room);
        const fs::path replay = replay_run::replay_of(room);
        ASSERT_TRUE(fs::exists(replay)) << replay;
        const long frames = replay_run::last_frame(replay) + 200;
        const nlohmann::json j = replay_run::play(room, replay, frames, data, dir);
        ASSERT_TRUE(j.is_object()) << "the run failed";
        std::printf("%-9s %6ld frames played\n", room.c_str(), frames);
        total += frames;
        const bool last_built = here + 1 == tutorial || !built(order[here + 1]);
        const bool capsule = replay_run::ends_at_capsule(room);
        if (last_built) {
            // The game so far ends at its last built level's open menu or shut capsule, or
            // beyond the last level at the saved tutorial room.
            if (here + 1 == tutorial) {
                EXPECT_EQ(j["save"]["Save_Room"].get<double>(), tutorial);
            } else if (capsule) {
                EXPECT_EQ(replay_run::shut_capsule_problem(j, here + 1), "");
            } else {
                const nlohmann::json* booth = replay_run::booth_of(j);
                ASSERT_TRUE(booth != nullptr || j["save"].contains("Save_Room"));
            }
            break;
        }
        ASSERT_TRUE(j["save"].contains("Save_Room")) << "the level was never completed";
        ASSERT_EQ(j["save"]["Save_Room"].get<double>(), here + 1);
        if (capsule) {
            ASSERT_EQ(j["room"]["name"], order[here + 1]) << "the capsule kept him";
        }
    }
    std::printf("all       %6ld frames played\n", total);
    fs::remove_all(dir);
}
