// Proof of play: each level's replay, run by the game binary from the level's start,
// reaches the level-complete save of the next room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <unistd.h>

#include "game/game_setup.h"

namespace {

namespace fs = std::filesystem;

/** The frame of the replay's last event. */
long last_frame(const fs::path& replay) {
    std::ifstream in(replay);
    std::string line;
    long last = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        long frame = 0;
        if (line.empty() || line[0] == '#' || !(words >> frame)) continue;
        last = std::max(last, frame);
    }
    return last;
}

class ProofOfPlay : public ::testing::TestWithParam<const char*> {};

TEST_P(ProofOfPlay, TheReplayCompletesTheLevelAndSavesTheNextRoom) {
    const std::string room = GetParam();
    const fs::path replay = fs::path(CORVEX_SOURCE_DIR) / "tests/replays" / (room + ".txt");
    ASSERT_TRUE(fs::exists(replay)) << replay;
    const fs::path dir =
        fs::temp_directory_path() / ("corvex_proof_" + std::to_string(::getpid()) + "_" + room);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path dump = dir / "dump.json";
    // room for the door, the beam and the fade after the last input
    const long frames = last_frame(replay) + 200;
    const std::string cmd = std::string("\"") + CORVEX_BINARY + "\" --headless --room " + room +
                            " --input \"" + replay.string() + "\" --dump \"" + dump.string() +
                            "\" --data-dir \"" + (dir / "data").string() + "\" --frames " +
                            std::to_string(frames) + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

    std::ifstream in(dump);
    const nlohmann::json j = nlohmann::json::parse(in);
    const auto& order = game::room_order();
    const long here = std::find(order.begin(), order.end(), room) - order.begin();
    ASSERT_TRUE(j["save"].contains("Save_Room")) << "the level was never completed";
    EXPECT_EQ(j["save"]["Save_Room"].get<double>(), here + 1);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Levels, ProofOfPlay, ::testing::Values("Level_0", "Level_01", "Level_02"));

}  // namespace
