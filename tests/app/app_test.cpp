// The command line and a whole headless run of the real binary.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/options.h"
#include "app/replay.h"
#include "app/runner.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace {

namespace fs = std::filesystem;

// The code is the exit status, or -1 when the shell could not be started or the run did not exit
// by itself; the output holds both standard output and standard error.
struct RunResult {
    int code;
    std::string output;
};

/** This process's scratch folder, removed at exit. */
const test::TempFolder& scratch() {
    // Made at the first call and shared by all tests of the process, so each test needs file names
    // of its own.
    static const test::TempFolder folder;
    return folder;
}

/**
 * Runs the binary over a fresh data folder (unless no_data_dir), after the environment
 * assignments in env.
 */
RunResult run_binary(const std::string& args, const std::string& env = "",
                     bool no_data_dir = false) {
    // The counter gives each run a new data folder, so nothing saved by one run reaches the next.
    static int runs = 0;
    const std::string data = scratch() / ("data_" + std::to_string(runs++));
    // The shell takes the last of repeated assignments, so env, placed after the defaults, can
    // replace the dummy video driver. args go to the shell as they are: a path with unusual
    // characters must bring its own quotes.
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env + " " + CORVEX_BINARY +
                      (no_data_dir ? std::string() : " --data-dir " + data) + " " + args + " 2>&1";
    RunResult r{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = pclose(p);
    // A run killed by a signal has no exit status; -1 makes it differ from both 0 and 2, the codes
    // the tests expect.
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
    // Flags with and without a value are mixed in one call: if --headless took the next word as
    // its value, --frames would be lost.
    app::Options o = app::parse_options(
        {"--room",  "Level_0",   "--headless",   "--frames", "120",        "--input", "r.txt",
         "--dump",  "d.json",    "--screenshot", "s.png",    "--data-dir", "/tmp/x",  "--system",
         "android", "--display", "1280x720",     "--date",   "2026-12-05", "--seed",  "42"});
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
    // The word ten is no number, while -3 is one outside the range; likewise 2026-13-01 has the
    // right shape but no such month, and yesterday does not even have the shape.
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

TEST(Options, RefusesDaysThatDoNotExist) {
    // 1900 is divisible by 100 but not by 400, so it has no 29 February; 2000 is divisible by 400
    // and has one, as the last check below confirms.
    for (const char* date : {"2024-02-30", "2023-02-29", "2026-04-31", "1900-02-29"}) {
        try {
            app::parse_options({"--date", date});
            ADD_FAILURE() << "accepted " << date;
        } catch (const app::UsageError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("--date: no such day: ") + date);
        }
    }
    EXPECT_EQ(app::parse_options({"--date", "2024-02-29"}).date->day, 29);
    EXPECT_EQ(app::parse_options({"--date", "2000-02-29"}).date->day, 29);
}

TEST(Options, MessagesShowAShortPrintablePartOfABadToken) {
    // The token starts with the terminal's clear-screen sequence and is over 5000 characters long.
    // A message must show the escape byte as the four characters \x1b and stay below 100
    // characters in all.
    const std::string token = "\x1b[2J" + std::string(5000, 'x');
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {token}, {"--system", token}, {"--frames", token}, {"--display", token}}) {
        try {
            app::parse_options(args);
            ADD_FAILURE() << "accepted " << args[0];
        } catch (const app::UsageError& e) {
            const std::string what = e.what();
            EXPECT_LT(what.size(), 100u) << what;
            EXPECT_NE(what.find("\\x1b[2J"), std::string::npos) << what;
            for (unsigned char c : what) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << what;
        }
    }
}

/** The replay example of the README, exactly as the README has it. */
std::string readme_replay() {
    std::ifstream in(std::string(CORVEX_SOURCE_DIR) + "/README.md");
    std::string line, block;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside) {
            // Everything up to this bullet is skipped, so its wording here must match the README;
            // if it does not, block stays empty and the test's first check fails.
            inside = line.starts_with("- `--input FILE`: an input replay");
            continue;
        }
        if (line.empty() && block.empty()) continue;
        // The example is the text indented by six spaces. Blank lines before it are passed over,
        // but one after it has begun ends it, and the indent is cut off each line.
        if (!line.starts_with("      ")) break;
        block += line.substr(6) + "\n";
    }
    return block;
}

TEST(Binary, TheReadmesReplayExamplePlays) {
    const std::string text = readme_replay();
    ASSERT_NE(text.find("10 press D"), std::string::npos) << text;
    const auto events = app::parse_replay(text, "README.md");
    ASSERT_EQ(events.size(), 10u);
    EXPECT_EQ(events[1].frame, 11);
    EXPECT_EQ(events[4].input.type, eng::InputEvent::Type::touch_down);
    EXPECT_EQ(events[4].input.finger, 0);
    EXPECT_DOUBLE_EQ(events[6].input.x, 100);
    EXPECT_EQ(events[7].input.name, "Test Pad");
    EXPECT_EQ(events.back().advert_type, "rewardedvideo_watched");

    fs::path replay = temp_path("readme_replay.txt");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // binary reads it.
    std::ofstream(replay) << text;
    RunResult r = run_binary("--headless --frames 90 --room " + fixture_room("app_scenery") +
                             " --input " + replay.string());
    EXPECT_EQ(r.code, 0) << r.output;
}

TEST(Binary, HeadlessWithoutDataDirLeavesTheUsersFolderAlone) {
    const fs::path home = temp_path("home"), tmp = temp_path("tmp");
    fs::create_directories(home);
    fs::create_directories(tmp);
    fs::path dump = temp_path("no_data_dir.json");
    // HOME, XDG_DATA_HOME and TMPDIR all lead into empty folders made for this test, so that
    // anything the run leaves behind shows up there; the dump goes outside them.
    RunResult r = run_binary(
        "--headless --frames 5 --room " + fixture_room("app_scenery") + " --dump " + dump.string(),
        "HOME=" + home.string() + " XDG_DATA_HOME=" + (home / "share").string() +
            " TMPDIR=" + tmp.string(),
        true);
    ASSERT_EQ(r.code, 0) << r.output;
    // The iterator is built only if the check fails, when the folder has an entry to name.
    EXPECT_TRUE(fs::is_empty(home)) << fs::directory_iterator(home)->path();
    EXPECT_TRUE(fs::is_empty(tmp)) << "the temporary data folder outlived the run";
    std::ifstream in(dump);
    EXPECT_EQ(nlohmann::json::parse(in)["frame"], 5);
}

TEST(Binary, TextThatIsNotUtf8IsDumpedWithReplacements) {
    // The bytes ff and fe never occur in UTF-8. Each is expected as its own replacement character,
    // ef bf bd, so the two bad bytes become six.
    const fs::path room = temp_path("bad\xff\xfename.tmj");
    fs::copy_file(fixture_room("app_scenery"), room, fs::copy_options::overwrite_existing);
    fs::path replay = temp_path("bad_advert.txt");
    // c3 opens a two-byte character that 28 cannot complete. The literal is split because the b of
    // broken would otherwise be read as a further digit of \x28.
    std::ofstream(replay) << "1 advert \xc3\x28"
                             "broken\n";
    fs::path dump = temp_path("bad_text.json");
    RunResult r = run_binary("--headless --frames 5 --room '" + room.string() + "' --input " +
                             replay.string() + " --dump " + dump.string());
    ASSERT_EQ(r.code, 0) << r.output;
    std::ifstream in(dump);
    nlohmann::json j = nlohmann::json::parse(in);
    EXPECT_EQ(j["room"]["name"], "bad\xef\xbf\xbd\xef\xbf\xbdname");
}

/** Asks the game to quit in the step of its third frame. */
class quitter : public eng::Instance {
public:
    void on_step() override {
        if (++steps == 3) game().request_quit();
    }
    int steps = 0;
};

TEST(Runner, AQuitRequestEndsTheRunAfterItsFrame) {
    test::TestGame tg([](eng::Registry& r) { r.add<quitter>("quitter"); });
    tg.empty_room();
    tg->create<quitter>(0, 0);
    const std::vector<app::ReplayEvent> replay;
    size_t next = 0;
    // one batch of catch-up frames, as a window run does after a stall
    EXPECT_FALSE(app::run_frames(tg.game(), replay, next, 5, -1));
    EXPECT_EQ(tg->frame_count(), 3);
    EXPECT_FALSE(app::run_frames(tg.game(), replay, next, 5, -1));
    EXPECT_EQ(tg->frame_count(), 3);

    test::TestGame plain;
    plain.empty_room();
    // next = 0 resets the variable and passes it on. With a limit of 10, four frames leave the run
    // going, and of the next 40 only six are run.
    EXPECT_TRUE(app::run_frames(plain.game(), replay, next = 0, 4, 10));
    EXPECT_FALSE(app::run_frames(plain.game(), replay, next, 40, 10));
    EXPECT_EQ(plain->frame_count(), 10);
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
    fs::path out_of_order = temp_path("out_of_order.txt");
    std::ofstream(out_of_order) << "5 press D\n3 press K\n";
    fs::path a_file = temp_path("a_file");
    std::ofstream(a_file) << "x";
    const std::string scenery = " --room " + fixture_room("app_scenery");
    struct Case {
        std::string args;
        std::string message;
        std::string env = "";
    };
    // Some messages name the line: :2: is the second line of the replay, with the unknown word
    // jump or with frame 3 after frame 5. The data folder case passes --data-dir after the one
    // run_binary adds, so the later one must count. The last two leave out --headless and have
    // only the dummy or offscreen driver, which counts as no display.
    for (const Case& c : std::vector<Case>{
             {"--frames x", "--frames: not a number"},
             {"--headless --frames 1 --room " + fixture_room("app_scenery") + " --input " +
                  bad_replay.string(),
              ":2:"},
             {"--headless --frames 1 --input /no/such/replay.txt", "/no/such/replay.txt"},
             {"--headless --frames 1 --room " + bad_room.string(), "bad_room.tmj"},
             {"--headless --frames 1 --room no_such_room", "no_such_room"},
             {"--headless --frames 1" + scenery + " --input " + out_of_order.string(),
              ":2: frame 3 comes before frame 5"},
             {"--headless --frames 1" + scenery + " --input " + scratch().str(), "is a folder"},
             {"--headless --frames 1" + scenery + " --data-dir " + (a_file / "data").string(),
              "cannot make the data folder"},
             {"--headless --frames 1 --date 2024-02-30", "--date: no such day: 2024-02-30"},
             {"--frames 1" + scenery, "no display"},
             {"--frames 1" + scenery, "no display", "SDL_VIDEODRIVER=offscreen"},
         }) {
        RunResult r = run_binary(c.args, c.env);
        EXPECT_EQ(r.code, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        // As output holds both streams, one newline means that the message is all that was
        // printed.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
}

}  // namespace
