// A pad set up in the headquarters drives the soldier in a level: the game binary
// binds a button in one run and plays a level with it in the next, on one data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path here = fs::path(CORVEX_SOURCE_DIR) / "tests/headquarters";

/** Runs the game headless and returns its dump. */
nlohmann::json run(const std::string& room, const fs::path& replay, int frames,
                   const test::TempFolder& data) {
    const std::string dump = data / "dump.json";
    const std::string cmd = std::string("\"") + CORVEX_BINARY + "\" --headless --room \"" + room +
                            "\" --input \"" + replay.string() + "\" --dump \"" + dump +
                            "\" --data-dir \"" + (data / "data") + "\" --frames " +
                            std::to_string(frames) + " 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dump);
    return nlohmann::json::parse(in);
}

/** How far right of where he beamed in the soldier walked. */
double walked(const nlohmann::json& dump, double start_x) {
    for (const auto& i : dump["instances"])
        if (i["kind"] == "char") return i["x"].get<double>() - start_x;
    ADD_FAILURE() << "no soldier in the dump";
    return 0;
}

TEST(PadPlay, AButtonBoundInTheSetUpWalksTheSoldierInALevel) {
    test::TempFolder data;
    const nlohmann::json set_up =
        run((here / "rooms/hq_pad.tmj").string(), here / "replays/bind_turn_right.txt", 260, data);
    ASSERT_EQ(set_up["save"]["Dkey_GP"], 32774) << "the right shoulder is Turn Right now";

    // Where he stands when nothing moves him.
    const double start = walked(run("Level_0", here / "replays/walk_pad_right.txt", 1, data), 0);
    const double shoulder =
        walked(run("Level_0", here / "replays/walk_right_shoulder.txt", 300, data), start);
    const double cross =
        walked(run("Level_0", here / "replays/walk_pad_right.txt", 300, data), start);
    EXPECT_GT(shoulder, 50) << "the bound button walks him right";
    EXPECT_EQ(cross, 0) << "the cross's right no longer does";
}

TEST(PadPlay, WithTheDefaultsTheCrossWalksHim) {
    test::TempFolder data;
    const double start = walked(run("Level_0", here / "replays/walk_pad_right.txt", 1, data), 0);
    EXPECT_GT(walked(run("Level_0", here / "replays/walk_pad_right.txt", 300, data), start), 50);
    EXPECT_EQ(walked(run("Level_0", here / "replays/walk_right_shoulder.txt", 300, data), start),
              0);
}

}  // namespace
