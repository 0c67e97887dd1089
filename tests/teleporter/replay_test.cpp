// Proof of play: each level's replay, run by the game binary from the level's start,
// reaches the level-complete menu and confirms next level (or, in the building's room,
// beats it and enters its capsule): the next room is saved when it is built, and while
// it is not the menu stays open (the capsule stays shut around him) with nothing saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <unistd.h>

#include "game/game_setup.h"
#include "teleporter/binary_run.h"

namespace {

namespace fs = std::filesystem;

class ProofOfPlay : public ::testing::TestWithParam<const char*> {};

TEST_P(ProofOfPlay, TheReplayCompletesTheLevelAndSavesTheNextRoomWhenItIsBuilt) {
    const std::string room = GetParam();
    const fs::path replay = replay_run::replay_of(room);
    ASSERT_TRUE(fs::exists(replay)) << replay;
    const fs::path dir =
        fs::temp_directory_path() / ("corvex_proof_" + std::to_string(::getpid()) + "_" + room);
    fs::remove_all(dir);
    fs::create_directories(dir);
    // room for the door, the beam and the fade after the last input
    const nlohmann::json j =
        replay_run::play(room, replay, replay_run::last_frame(replay) + 200, dir / "data", dir);
    ASSERT_TRUE(j.is_object()) << "the run failed: " << room;
    const auto& order = game::room_order();
    const long here = std::find(order.begin(), order.end(), room) - order.begin();
    ASSERT_LT(here + 1, static_cast<long>(order.size()));
    const bool next_built =
        fs::exists(fs::path(CORVEX_ASSET_DIR) / "rooms" / (order[here + 1] + ".tmj"));
    const bool capsule = replay_run::ends_at_capsule(room);
    if (next_built) {
        ASSERT_TRUE(j["save"].contains("Save_Room")) << "the level was never completed";
        EXPECT_EQ(j["save"]["Save_Room"].get<double>(), here + 1);
        if (capsule) {
            EXPECT_EQ(j["room"]["name"], order[here + 1]) << "the capsule kept him";
        }
    } else if (capsule) {
        // the building beaten, he is shut in its capsule, which has nowhere to take him
        EXPECT_EQ(j["room"]["name"], room);
        EXPECT_EQ(replay_run::shut_capsule_problem(j, here + 1), "");
    } else {
        // the last level built: next level is refused and its menu stays open
        EXPECT_EQ(j["room"]["name"], room);
        EXPECT_FALSE(j["save"].contains("Save_Room"));
        const nlohmann::json* booth = replay_run::booth_of(j);
        ASSERT_TRUE(booth) << "the replay never reached the booth";
        EXPECT_EQ((*booth)["fields"]["active"], 1) << "the booth was never opened";
        EXPECT_EQ((*booth)["fields"]["close"], 1) << "the level-complete menu is not open";
        EXPECT_TRUE((*booth)["fields"]["tele_light"].is_null()) << "a beam was started";
        for (const auto& i : j["instances"]) EXPECT_NE(i["kind"], "tele_effect");
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ProofOfPlay,
    ::testing::Values("Level_0", "Level_01", "Level_02", "Level_03", "Level_04", "Level_05",
                      "Level_06", "Level_07", "Level_08", "Level_09", "Level_10", "Level_11",
                      "Level_12", "Level_13", "Level_14", "Level_15", "Level_16", "Level_17",
                      "Level_18", "Level_19", "Level_20", "Level_21", "Level_22", "Level_23",
                      "Level_24", "Level_25", "Level_26", "Level_27", "Level_28", "Level_29",
                      "Level_30", "Level_31", "Level_32", "Level_33", "Level_34", "Level_35",
                      "Level_36", "Level_37", "Level_38", "Level_39", "Level_40", "Level_41",
                      "Level_42", "Level_43", "Level_44", "Level_45", "Level_46"));

}  // namespace
