// The command line and a whole headless run of the real binary.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/options.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int code;
    std::string output;
};

/** This process's scratch folder, removed at exit. */
const test::TempFolder& scratch() {
    static const test::TempFolder folder;
    return folder;
}

/**
 * Runs the binary over a fresh data folder: without one it would save and log into the
 * user's own folder, which every run on the machine shares.
 */
RunResult run_binary(const std::string& args) {
    static int runs = 0;
    const std::string data = scratch() / ("data_" + std::to_string(runs++));
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + CORVEX_BINARY +
                      " --data-dir " + data + " " + args + " 2>&1";
    RunResult r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

fs::path temp_path(const std::string& name) {
    return scratch().path() / name;
}

std::string fixture_room(const std::string& name) {
    return std::string(CORVEX_FIXTURE_DIR) + "/rooms/" + name + ".tmj";
}

TEST(Options, ParsesEveryFlag) {
    app::Options o = app::parse_options(
        {"--room", "Level_0", "--headless", "--frames", "120", "--input", "r.txt", "--dump",
         "d.json", "--screenshot", "s.png", "--data-dir", "/tmp/x", "--system", "android",
         "--display", "1280x720", "--date", "2026-12-05", "--seed", "42"});
    EXPECT_EQ(o.room, "Level_0");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.system, eng::System::android);
    EXPECT_TRUE(o.display_given);
    EXPECT_EQ(o.display_w, 1280);
    EXPECT_EQ(o.display_h, 720);
    ASSERT_TRUE(o.date);
    EXPECT_EQ(o.date->day, 5);
    EXPECT_EQ(o.seed, 42u);
}

TEST(Options, RejectsBadArguments) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {{"--frames"}, "--frames: missing value"},
             {{"--frames", "ten"}, "--frames: not a number: ten"},
             {{"--frames", "-3"}, "--frames: out of range"},
             {{"--system", "amiga"}, "--system: expected windows, android or ios"},
             {{"--display", "1280"}, "--display: expected WxH"},
             {{"--date", "2026-13-01"}, "--date: out of range"},
             {{"--date", "yesterday"}, "--date: expected YYYY-MM-DD"},
             {{"--bogus"}, "unknown argument: --bogus"},
         }) {
        try {
            app::parse_options(c.args);
            ADD_FAILURE() << "accepted " << c.message;
        } catch (const app::UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(Binary, HeadlessReplayRunEndsWithDumpAndScreenshot) {
    fs::path replay = temp_path("replay.txt");
    std::ofstream(replay) << "# walk and jump\n2 press D\n3 down K\n9 up K\n";
    fs::path dump = temp_path("dump.json");
    fs::path shot = temp_path("shot.png");
    RunResult r = run_binary("--headless --frames 30 --room " + fixture_room("app_scenery") +
                             " --input " + replay.string() + " --dump " + dump.string() +
                             " --screenshot " + shot.string() + " --seed 3 --date 2026-02-03");
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(dump);
    nlohmann::json j = nlohmann::json::parse(in);
    EXPECT_EQ(j["frame"], 30);
    EXPECT_EQ(j["room"]["name"], "app_scenery");
    EXPECT_EQ(j["room"]["index"], -1);
    EXPECT_TRUE(j["global"].contains("coina"));
    EXPECT_TRUE(j["instances"].is_array());
    EXPECT_TRUE(j["sounds"].is_array());
    EXPECT_TRUE(j["debug"].is_array());
    EXPECT_GT(fs::file_size(shot), 100u);
}

TEST(Binary, BadInputGivesExitTwoAndOneLine) {
    fs::path bad_replay = temp_path("bad_replay.txt");
    std::ofstream(bad_replay) << "1 press D\n2 jump K\n";
    fs::path bad_room = temp_path("bad_room.tmj");
    std::ofstream(bad_room) << "{ not json";
    struct Case {
        std::string args;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {"--frames x", "--frames: not a number"},
             {"--headless --frames 1 --room " + fixture_room("app_scenery") + " --input " +
                  bad_replay.string(),
              ":2:"},
             {"--headless --frames 1 --input /no/such/replay.txt", "/no/such/replay.txt"},
             {"--headless --frames 1 --room " + bad_room.string(), "bad_room.tmj"},
             {"--headless --frames 1 --room no_such_room", "no_such_room"},
         }) {
        RunResult r = run_binary(c.args);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

}  // namespace
