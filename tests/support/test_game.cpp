/*
 * Builds a game that runs without a screen or sound device and drives it frame by frame. One
 * constructor takes a test's own kinds and the fixture rooms, the other the real game's hooks,
 * assets and settings. Either way the game gets a temporary folder, which also receives rooms
 * given as inline JSON, and the destructor clears it away. Tests then load a room and step.
 */
#include "support/test_game.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include "engine/physics/physics.h"
#include "engine/services/settings.h"
#include "game/game_setup.h"
#include "game/globals.h"
#include "game/startup/save_store.h"
#include "platform/headless_audio.h"

namespace test {

namespace {
// The process id keeps parallel test processes apart, and the counter keeps apart several games
// within one process.
std::string make_temp_dir() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("corvex_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // a folder left by an earlier process with the same pid must not leak into this one
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}
}  // namespace

TestGame::TestGame(std::function<void(eng::Registry&)> register_kinds, bool with_assets) {
    eng::GameHooks hooks;
    hooks.register_kinds = std::move(register_kinds);
    hooks.room_order = {"room_a", "room_b", "room_c"};
    auto renderer = std::make_unique<plat::NullRenderer>();
    // Taken before the move below, after which the local pointer is empty. The game owns the
    // renderer, so this pointer is valid only while game_ lives.
    renderer_ = renderer.get();
    auto audio = std::make_unique<plat::HeadlessAudio>();
    if (with_assets) audio->load_dir(std::string(CORVEX_ASSET_DIR) + "/sounds");
    game_ = std::make_unique<eng::Game>(std::move(hooks),
                                        eng::Game::Devices{std::move(renderer), std::move(audio)});
    if (with_assets) {
        game_->sprites().load_dir(std::string(CORVEX_ASSET_DIR) + "/sprites");
        game_->fonts().load_dir(std::string(CORVEX_ASSET_DIR) + "/fonts");
    }
    temp_dir_ = make_temp_dir();
    // The engine's default data folder is the working directory, which every test process
    // of an area shares: saves, photos and logs would collide under a parallel run.
    data_dir_ = temp_dir_ + "/data";
    std::filesystem::create_directories(data_dir_);
    game_->set_data_dir(data_dir_);
    game_->set_rooms_dir(std::string(CORVEX_FIXTURE_DIR) + "/rooms");
}

TestGame::TestGame(const Real& real) {
    eng::GameHooks hooks = game::hooks();
    if (real.extra_kinds) {
        // The game's own function is saved before the hook is replaced, so the new one can call it
        // first and then add the test's kinds. Both are captured by value and don't depend on real
        // staying alive.
        auto base = hooks.register_kinds;
        auto extra = real.extra_kinds;
        hooks.register_kinds = [base, extra](eng::Registry& r) {
            base(r);
            extra(r);
        };
    }
    std::unique_ptr<plat::NullRenderer> renderer;
    if (real.draws) renderer = std::make_unique<plat::NullRenderer>();
    renderer_ = renderer.get();
    auto audio = std::make_unique<plat::HeadlessAudio>();
    std::string assets = CORVEX_ASSET_DIR;
    audio->load_dir(assets + "/sounds");
    game_ = std::make_unique<eng::Game>(std::move(hooks),
                                        eng::Game::Devices{std::move(renderer), std::move(audio)});
    game_->sprites().load_dir(assets + "/sprites");
    game_->fonts().load_dir(assets + "/fonts");
    game_->set_rooms_dir(assets + "/rooms");
    game_->set_settings(eng::Settings::load(assets + "/config/settings.ini"));
    game_->set_system(real.system);
    game_->set_display_size(real.display_w, real.display_h);
    temp_dir_ = make_temp_dir();
    // A folder named by the caller lies outside temp_dir_, so the destructor leaves it and a later
    // game can open the same saves.
    data_dir_ = real.data_dir.empty() ? temp_dir_ + "/data" : real.data_dir;
    std::filesystem::create_directories(data_dir_);
    game_->set_data_dir(data_dir_);
}

TestGame::~TestGame() {
    // The order matters: the save store is closed and the game destroyed before the folder with
    // their files is removed.
    game::save_store().close();
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(temp_dir_, ec);
}

void TestGame::load_room(const std::string& name_or_json) {
    if (!name_or_json.empty() && name_or_json[0] == '{') {
        // The counter is shared by all games of the process, so each inline room gets a file name
        // not used before.
        static int n = 0;
        std::string path = temp_dir_ + "/inline_" + std::to_string(n++) + ".tmj";
        // The unnamed stream closes at the end of this statement, so the file is complete when
        // start_in reads it.
        std::ofstream(path) << name_or_json;
        game_->start_in(path);
    } else {
        game_->start_in(name_or_json);
    }
}

void TestGame::empty_room(int w, int h) {
    load_room(tiny_room_json(w, h));
}

void TestGame::step(int frames) {
    for (int i = 0; i < frames; ++i) game_->frame();
}

bool TestGame::step_until_gone(eng::Handle h, int max_frames) {
    // The handle is looked up before each frame, so an instance that is already gone costs no
    // frame.
    for (int i = 0; i < max_frames && game_->get(h); ++i) game_->frame();
    return game_->get(h) == nullptr;
}

// Sizes are in pixels and are divided down to whole tiles: 640 x 320 becomes 40 x 20, and a
// remainder below 16 is dropped. objects_json is a whole array with its brackets, unlike the list
// ground_room_json takes.
std::string tiny_room_json(int w, int h, const std::string& objects_json) {
    return R"({"type":"map","orientation":"orthogonal","infinite":false,"tilewidth":16,)"
           R"("tileheight":16,"width":)" +
           std::to_string(w / 16) + R"(,"height":)" + std::to_string(h / 16) +
           R"(,"tilesets":[],"layers":[{"type":"objectgroup","name":"instances","objects":)" +
           objects_json + "}]}";
}

void TestGame::arrive() {
    // Gives up after 300 steps. c_controll is a global, so if it is already non-zero no step is
    // run.
    for (int i = 0; i < 300 && global.c_controll == 0; ++i) step();
    if (global.c_controll == 0) throw std::runtime_error("the arrival never handed control over");
}

void put_at(eng::Instance& inst, double x, double y) {
    inst.x = x;
    inst.y = y;
    // The body has a position of its own and must move along with x and y. Its velocity is cleared
    // so that it doesn't drift off on the next step.
    if (inst.body) {
        inst.body->set_position(x, y);
        inst.body->set_velocity(0, 0);
    }
    // Comes last, so that collision takes in the new position at once and not only after a frame.
    inst.game().collision().update(inst);
}

}  // namespace test
