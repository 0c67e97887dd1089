// The tutorial room as a player meets it: it plays itself into the first level, from a
// fresh start through the title, with keys pressed at random, and after a finished game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "enemies/enemy_room.h"
#include "engine/input/keycodes.h"
#include "game/globals.h"
#include "support/menu_room.h"
#include "support/test_game.h"

namespace {

namespace fs = std::filesystem;

constexpr int enough_frames = 4000;
// The fight takes about 1560 frames; a run stopped soon after is still in the first level,
// before its dogs reach a soldier who stands still.
constexpr int replay_frames = 1900;

/** Steps until the room is named room, at most max frames; the rooms passed through. */
std::vector<std::string> run_until(test::TestGame& tg, const std::string& room, int max,
                                   const std::function<void(int)>& each = {}) {
    std::vector<std::string> seen{tg->room_name()};
    for (int f = 0; f < max && tg->room_name() != room; ++f) {
        if (each) each(f);
        tg.step();
        if (tg->room_name() != seen.back()) seen.push_back(tg->room_name());
    }
    return seen;
}

/** The room the binary ends in after playing replay text in the tutorial room. */
std::string room_after_replay(const std::string& name, const std::string& text) {
    const fs::path dir =
        fs::temp_directory_path() / ("corvex_tutorial_" + std::to_string(::getpid()) + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "replay.txt") << text;
    const fs::path dump = dir / "dump.json";
    const std::string cmd =
        std::string("\"") + CORVEX_BINARY + "\" --headless --room tutorial --input \"" +
        (dir / "replay.txt").string() + "\" --dump \"" + dump.string() + "\" --data-dir \"" +
        (dir / "data").string() + "\" --frames " + std::to_string(replay_frames) + " 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return "the run failed: " + cmd;
    std::ifstream in(dump);
    const std::string room = nlohmann::json::parse(in)["room"]["name"];
    fs::remove_all(dir);
    return room;
}

std::string file_text(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(TutorialRun, TheFightPlaysItselfOutAndFadesIntoTheFirstLevel) {
    test::TestGame tg(test::TestGame::Real{});
    tg.load_room("tutorial");
    enemy_test::Tally t(tg.game(), {"obj_dog_flip1", "char_boom", "char_bomb_explo", "gun3effect1",
                                    "obj_coin1", "room_go_to_black"});
    auto seen = run_until(tg, "Level_0", enough_frames, [&](int) { t.look(); });
    EXPECT_EQ(seen, (std::vector<std::string>{"tutorial", "Level_0"}));
    // several passes through the loop: stomps, bombs that go off, shots
    EXPECT_GE(t.made("obj_dog_flip1"), 2);
    EXPECT_GE(t.made("char_bomb_explo"), 2);
    EXPECT_GT(t.made("gun3effect1"), 20);
    EXPECT_EQ(t.made("obj_coin1"), 1);
    EXPECT_EQ(t.made("room_go_to_black"), 1);
}

TEST(TutorialRun, ItsReplaysReachTheFirstLevelWithNoInputAndWithKeysPressedAtRandom) {
    struct Case {
        const char* name;
        std::string replay;
    };
    std::mt19937 rng(52);
    const int keys[] = {eng::key::a,    eng::key::d,     eng::key::j,       eng::key::k,
                        eng::key::i,    eng::key::p,     eng::key::f8,      eng::key::space,
                        eng::key::left, eng::key::right, eng::key::numpad2, eng::key::f11};
    std::string random = "# keys at random; Escape alone restarts the game\n";
    for (int frame = 3; frame < replay_frames; frame += 1 + static_cast<int>(rng() % 12))
        random += std::to_string(frame) + " press " +
                  std::to_string(keys[rng() % std::size(keys)]) + "\n";
    const Case cases[] = {
        {"its own replay, no input",
         file_text(fs::path(CORVEX_SOURCE_DIR) / "tests/replays/tutorial.txt")},
        {"keys at random", random},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(room_after_replay(c.name[0] == 'i' ? "own" : "random", c.replay), "Level_0");
    }
}

TEST(TutorialRun, AFreshStartGoesFromTheSplashThroughTheTitleAndTheTutorialToTheFirstLevel) {
    test::TestGame tg(test::TestGame::Real{});
    tg.start();
    int on_title = 0;
    auto seen = run_until(tg, "Level_0", 6000, [&](int) {
        if (tg->room_name() != "cover") return;
        // START is locked for its first thirty frames
        if (++on_title == 40)
            tg->input().queue(eng::InputEvent{eng::InputEvent::Type::key_down, eng::key::numpad2});
        if (on_title == 41)
            tg->input().queue(eng::InputEvent{eng::InputEvent::Type::key_up, eng::key::numpad2});
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"room_start", "cover", "tutorial", "Level_0"}));
}

TEST(TutorialRun, AfterAFinishedGameTheTutorialLeadsIntoANewRoundWithTheBuildKept) {
    // The last level's booth saves the tutorial room and beams the player there.
    const fs::path dir = test::new_data_dir();
    test::write_store(dir, {{"Save_Room", 52}, {"Gun1_dame", 20}});
    test::TestGame tg(test::TestGame::Real{eng::System::windows, 1920, 1080, dir.string(), {}});
    tg.start();
    tg.load_room("tutorial");
    tg.step();
    EXPECT_EQ(global.Gun1_dame, 14);
    auto seen = run_until(tg, "Level_0", enough_frames);
    ASSERT_EQ(seen.back(), "Level_0");
    tg.step();
    EXPECT_EQ(global.Gun1_dame, 20);
}
