// Headless frames of the real levels, played by their replays through the real renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/replay.h"
#include "app/runner.h"
#include "engine/core/game.h"
#include "engine/services/settings.h"
#include "game/game_setup.h"
#include "game/startup/save_store.h"
#include "platform/headless_audio.h"
#include "platform/sdl_renderer.h"

namespace {

namespace fs = std::filesystem;

// The view is 288 wide, and 288 * 1080 / 1920 is 162. The display size set in LevelRun has to keep
// this ratio.
constexpr int view_height = 162;  // a 1920x1080 display
// Every replay has reached its level-complete menu by then.
constexpr long replay_frames = 2400;

/** A headless game in a level, set up as the command line sets one up. */
class LevelRun {
public:
    explicit LevelRun(const std::string& level) {
        // Process id and level together give each run a data folder of its own, so saves from one
        // level cannot reach another.
        dir_ = fs::temp_directory_path() /
               ("corvex_level_bench_" + std::to_string(::getpid()) + "_" + level);
        fs::create_directories(dir_);
        replay_ =
            app::load_replay(std::string(CORVEX_SOURCE_DIR) + "/tests/replays/" + level + ".txt");
        const std::string assets = CORVEX_ASSET_DIR;
        game_ = std::make_unique<eng::Game>(
            game::hooks(), eng::Game::Devices{plat::SdlRenderer::create_headless(288, view_height),
                                              std::make_unique<plat::HeadlessAudio>()});
        eng::Game& g = *game_;
        g.set_display_size(1920, 1080);
        // Date and seed are fixed so that a replay meets the same game on each run; with other
        // values its inputs might no longer fit what happens.
        g.set_date({2024, 1, 1});
        g.random().seed(0);
        g.set_rooms_dir(assets + "/rooms");
        g.view().height = view_height;
        g.set_gui_size(288 * 3, view_height * 3);
        g.set_data_dir(dir_.string());
        g.set_debug_sink([](const std::string&) {});
        g.set_settings(
            eng::Settings::load(assets + "/config/settings.ini", [](const std::string&) {}));
        // Sprites and fonts are loaded before start_in(), which opens the level that uses them.
        g.sprites().load_dir(assets + "/sprites");
        g.fonts().load_dir(assets + "/fonts");
        g.start_in(level);
    }
    ~LevelRun() {
        game_.reset();
        // The save store is reached through a global function and outlives the game, so it is
        // closed here, after the game has ended and before its folder is deleted.
        game::save_store().close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // load_replay() returns the events sorted by frame, so the last one is the latest. 0 stands
    // for a replay without input, which BM_LevelReplay handles apart.
    long last_event_frame() const { return replay_.empty() ? 0 : replay_.back().frame; }
    long frame() const { return game_->frame_count(); }
    bool in(const std::string& room) const { return game_->room_name() == room; }
    size_t data_bytes() const {
        // The cast is unchecked; it holds because the constructor hands the game an SdlRenderer.
        return static_cast<const plat::SdlRenderer&>(game_->renderer()).data_bytes();
    }
    // next_ lives in the run, not in the call, so the replay goes on where it stopped while the
    // loops check frame() or in() between steps.
    void step() { app::run_frames(*game_, replay_, next_, 1, -1); }

private:
    fs::path dir_;
    std::vector<app::ReplayEvent> replay_;
    size_t next_ = 0;
    std::unique_ptr<eng::Game> game_;
};

// The whole replay, from the first frame until the level is complete; a replay without
// input (the tutorial plays itself) until the room is left.
void BM_LevelReplay(benchmark::State& state, const std::string& level) {
    std::chrono::steady_clock::duration spent{};
    long frames = 0;
    size_t data = 0;
    for (auto _ : state) {
        // Built anew in each iteration, since a replay only fits a level from its first frame.
        // Loading falls outside the hand-kept time but inside the library's own, so us_per_frame
        // covers the frames alone.
        LevelRun run(level);
        const long end = run.last_event_frame();
        auto t0 = std::chrono::steady_clock::now();
        // With input, the run goes on until the frame count has passed the last event. Without
        // input it ends when the room changes, and replay_frames stops it if that never happens.
        if (end > 0)
            while (run.frame() <= end) run.step();
        else
            while (run.in(level) && run.frame() < replay_frames) run.step();
        spent += std::chrono::steady_clock::now() - t0;
        frames += run.frame();
        // Read at the end of each run; the largest value over the iterations is reported.
        data = std::max(data, run.data_bytes());
    }
    state.counters["frames"] = static_cast<double>(frames) / state.iterations();
    state.counters["drawing_kb"] = static_cast<double>(data) / 1024;
    state.counters["us_per_frame"] =
        std::chrono::duration<double, std::micro>(spent).count() / static_cast<double>(frames);
}

// The level-complete menu that ends Level_0's replay.
void BM_LevelCompleteMenu(benchmark::State& state) {
    // The frames up to the menu are played before the timer starts, so only the menu itself is
    // measured.
    LevelRun run("Level_0");
    while (run.frame() < replay_frames) run.step();
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        run.step();
        spent += std::chrono::steady_clock::now() - t0;
    }
    state.counters["us_per_frame"] = std::chrono::duration<double, std::micro>(spent).count() /
                                     static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelCompleteMenu)->Unit(benchmark::kMicrosecond);

// The initializer runs before main(), so the benchmarks are registered by the time main() runs
// them. The bool only gives the lambda something to initialize.
const bool registered = [] {
    // every replay named after a room (the others play through the title or a menu)
    std::vector<std::string> levels;
    for (const auto& e : fs::directory_iterator(std::string(CORVEX_SOURCE_DIR) + "/tests/replays"))
        if (e.path().extension() == ".txt" && fs::exists(std::string(CORVEX_ASSET_DIR) + "/rooms/" +
                                                         e.path().stem().string() + ".tmj"))
            levels.push_back(e.path().stem().string());
    // A directory is listed in no fixed order; sorting keeps the reports of two runs comparable
    // line by line.
    std::sort(levels.begin(), levels.end());
    // One iteration each, because a single one already plays thousands of frames or a whole level;
    // the frames counter is then the length of that one run.
    for (const std::string& l : levels)
        benchmark::RegisterBenchmark(("BM_LevelReplay/" + l).c_str(), BM_LevelReplay, l)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a driver already set in the environment; the dummy ones are only
    // the default. Both are set before SDL starts, so that it finds them.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Starts no subsystem by itself.
    SDL_Init(0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
