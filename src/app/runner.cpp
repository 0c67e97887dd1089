#include "app/runner.h"

#include <SDL.h>

#include <stdlib.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string_view>
#include <thread>

#include "app/quote.h"
#include "app/replay.h"
#include "engine/core/game.h"
#include "engine/outside/adverts.h"
#include "engine/outside/outside.h"
#include "engine/services/settings.h"
#include "game/game_setup.h"
#include "game/globals.h"
#include "game/startup/save_store.h"
#include "platform/curl_download.h"
#include "platform/headless_audio.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_input.h"
#include "platform/sdl_renderer.h"

namespace app {

namespace {

constexpr long headless_default_frames = 3600;
constexpr int max_catch_up_frames = 5;

eng::Date today() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::string user_data_dir() {
    char* pref = SDL_GetPrefPath("corvex", "corvex");
    std::string dir = pref ? pref : "./";
    SDL_free(pref);
    return dir;
}

/** A fresh folder under the system's temporary one, removed with this object. */
class TempDataDir {
public:
    TempDataDir() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "corvex-XXXXXX").string();
        if (!ec && mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDataDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

/** The data folder, made when missing; an empty error when it is there. */
std::string make_data_dir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (std::filesystem::is_directory(dir)) return "";
    return ec ? ec.message() : "not a folder";
}

bool run_over(const eng::Game& game, long limit) {
    return game.quit_requested() || (limit >= 0 && game.frame_count() >= limit);
}

void feed_replay(eng::Game& game, const std::vector<ReplayEvent>& events, size_t& next) {
    while (next < events.size() && events[next].frame <= game.frame_count()) {
        const ReplayEvent& e = events[next++];
        if (e.kind == ReplayEvent::Kind::input) {
            game.input().queue(e.input);
        } else {
            game.adverts().inject(e.advert_type);
        }
    }
}

}  // namespace

bool run_frames(eng::Game& game, const std::vector<ReplayEvent>& replay, size_t& next_event,
                int count, long limit) {
    for (int n = 0; n < count && !run_over(game, limit); ++n) {
        feed_replay(game, replay, next_event);
        game.frame();
    }
    return !run_over(game, limit);
}

std::string default_assets_dir() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? std::string(base) + "assets" : "assets";
    SDL_free(base);
    return dir;
}

namespace {

/** The display the run takes as the machine's, and the view height the window opens with. */
struct Display {
    int width = 1920, height = 1080;
    int view_height = 160;
};

/**
 * Picks the data folder (the given one, a fresh temporary one for a headless run, or the
 * user's) and makes it; an empty string with the message written when that fails.
 */
std::string prepare_data_dir(const Options& o, std::optional<TempDataDir>& temp_data) {
    // A headless run is a test or a tool: it must neither read nor overwrite the player's save.
    if (o.data_dir.empty() && o.headless) {
        temp_data.emplace();
        if (temp_data->path().empty()) {
            std::cerr << "corvex: cannot make a temporary data folder\n";
            return "";
        }
    }
    const std::string data_dir = !o.data_dir.empty() ? o.data_dir
                                 : temp_data         ? temp_data->path()
                                                     : user_data_dir();
    if (std::string error = make_data_dir(data_dir); !error.empty()) {
        std::cerr << "corvex: cannot make the data folder " << quote(data_dir) << ": " << error
                  << "\n";
        return "";
    }
    return data_dir;
}

/** Starts SDL; false, with the message written and SDL stopped, when it cannot run. */
bool start_sdl(const Options& o) {
    Uint32 flags = o.headless ? 0 : (SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    if (SDL_Init(flags) != 0) {
        std::cerr << "corvex: cannot start SDL: " << SDL_GetError() << "\n";
        return false;
    }
    if (!o.headless) {
        // SDL falls back to an invisible window when there is no display
        const std::string_view driver =
            SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver.empty() || driver == "offscreen" || driver == "dummy") {
            std::cerr << "corvex: no display to open a window on (--headless runs without one)\n";
            SDL_Quit();
            return false;
        }
    }
    return true;
}

Display measure_display(const Options& o) {
    Display d;
    if (o.display_given) {
        d.width = o.display_w;
        d.height = o.display_h;
    } else if (!o.headless) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            d.width = mode.w;
            d.height = mode.h;
        }
    }
    // The view the window opens with; the start-up may change its height later.
    if (d.width > 0 && d.height > 0) d.view_height = std::max(160, 288 * d.height / d.width);
    return d;
}

struct Devices {
    std::unique_ptr<plat::SdlRenderer> renderer;
    std::unique_ptr<eng::AudioBackend> audio;
    std::unique_ptr<plat::SdlInput> input;  // none when headless
};

/** The window (or the picture in memory), the sound and the input; false with the message written.
 */
bool open_devices(const Options& o, int view_height, const std::string& assets, Devices& d) {
    try {
        if (o.headless) {
            d.renderer = plat::SdlRenderer::create_headless(288, view_height);
            d.audio = std::make_unique<plat::HeadlessAudio>();
        } else {
            d.renderer = plat::SdlRenderer::create_window(288, view_height, "corvex");
            try {
                d.audio = std::make_unique<plat::SdlAudio>();
            } catch (const std::exception& e) {
                std::cerr << "corvex: no sound: " << e.what() << "\n";
                d.audio = std::make_unique<plat::HeadlessAudio>();
            }
            d.input = std::make_unique<plat::SdlInput>();
        }
    } catch (const std::exception& e) {
        std::cerr << "corvex: " << e.what() << "\n";
        return false;
    }
    try {
        d.audio->load_dir(assets + "/sounds");
    } catch (const std::exception& e) {
        std::cerr << "corvex: " << e.what() << "\n";
        return false;
    }
    return true;
}

/** The machine facts, the folders, the debug log, the settings and the real-window links. */
void configure(eng::Game& game, const Options& o, const Display& display, const std::string& assets,
               const std::string& data_dir, plat::SdlInput* sdl_input, plat::SdlRenderer* screen) {
    game.set_display_size(display.width, display.height);
    game.set_date(o.date ? *o.date : today());
    game.random().seed(o.seed);
    game.set_system(o.system);
    game.set_rooms_dir(assets + "/rooms");
    game.view().height = display.view_height;
    game.set_gui_size(288 * 3, display.view_height * 3);
    game.set_data_dir(data_dir);
    // debug lines go to stderr and to a log of this run in the data folder
    auto log = std::make_shared<std::ofstream>(data_dir + "/corvex.log", std::ios::trunc);
    game.set_debug_sink([log](const std::string& line) {
        std::cerr << "debug: " << line << "\n";
        if (*log) *log << line << std::endl;
    });
    game.set_settings(
        eng::Settings::load(assets + "/config/settings.ini",
                            [&game](const std::string& line) { game.debug("settings: " + line); }));
    if (!o.headless) {
        // headless runs stay off the network; the previous copy of the remote file serves
        game.set_downloader(
            std::make_unique<plat::CurlDownloader>(game.settings().download_limits()));
        game.outside().set_opener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
        sdl_input->set_device_reset_handler([screen] { screen->on_device_reset(); });
    }
}

/** Loads the pictures and fonts and enters the first room; false with the message written. */
bool enter_first_room(eng::Game& game, const Options& o, const std::string& assets) {
    try {
        game.sprites().load_dir(assets + "/sprites");
        game.fonts().load_dir(assets + "/fonts");
        if (o.room.empty())
            game.start();
        else
            game.start_in(o.room);
    } catch (const std::exception& e) {
        std::cerr << "corvex: " << e.what() << "\n";
        return false;
    }
    return true;
}

/**
 * Runs frames until the limit, a quit or a closed window. A window run keeps to 60 frames a
 * second of wall time, catching up at most a few frames after a stall; a headless one runs
 * as fast as it can.
 */
void run_loop(eng::Game& game, const Options& o, const std::vector<ReplayEvent>& replay,
              plat::SdlInput* sdl_input, plat::SdlRenderer* screen) {
    long frames = o.frames >= 0 ? o.frames : (o.headless ? headless_default_frames : -1);
    size_t next_event = 0;
    using clock = std::chrono::steady_clock;
    const auto step =
        std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    // when the next frame is due; the thread sleeps until then
    auto due = clock::now() + step;
    while (!run_over(game, frames)) {
        int to_run = 1;
        if (!o.headless) {
            std::this_thread::sleep_until(due);
            const auto now = clock::now();
            to_run = 1 + static_cast<int>((now - due) / step);
            if (to_run > max_catch_up_frames) {
                to_run = max_catch_up_frames;
                due = now + step;
            } else {
                due += to_run * step;
            }
        }
        if (sdl_input) {
            sdl_input->set_gui_size(game.gui_width(), game.gui_height());
            if (!sdl_input->pump(game.input(), *screen)) break;
        }
        run_frames(game, replay, next_event, to_run, frames);
    }
}

/** The screenshot and the state dump the options ask for; the exit code. */
int write_output(eng::Game& game, const Options& o) {
    int exit_code = 0;
    if (!o.screenshot.empty() && !game.renderer().save_screenshot(o.screenshot)) {
        std::cerr << "corvex: cannot write screenshot " << o.screenshot << "\n";
        exit_code = 2;
    }
    if (!o.dump.empty()) {
        std::ofstream out(o.dump);
        out << game.dump_json() << "\n";
        if (!out) {
            std::cerr << "corvex: cannot write dump " << o.dump << "\n";
            exit_code = 2;
        }
    }
    return exit_code;
}

}  // namespace

int run(const Options& o) {
    // ---- set-up
    std::vector<ReplayEvent> replay;
    try {
        if (!o.input.empty()) replay = load_replay(o.input);
    } catch (const ReplayError& e) {
        std::cerr << "corvex: " << e.what() << "\n";
        return 2;
    }
    std::optional<TempDataDir> temp_data;
    const std::string data_dir = prepare_data_dir(o, temp_data);
    if (data_dir.empty()) return 2;
    if (!start_sdl(o)) return 2;
    const Display display = measure_display(o);

    int exit_code = 0;
    {
        Devices devices;
        std::string assets = o.assets.empty() ? default_assets_dir() : o.assets;
        if (!open_devices(o, display.view_height, assets, devices)) {
            SDL_Quit();
            return 2;
        }
        plat::SdlRenderer* screen = devices.renderer.get();
        const auto* sdl_audio = dynamic_cast<const plat::SdlAudio*>(devices.audio.get());
        eng::Game game(game::hooks(),
                       eng::Game::Devices{std::move(devices.renderer), std::move(devices.audio)});
        configure(game, o, display, assets, data_dir, devices.input.get(), screen);
        if (!enter_first_room(game, o, assets)) exit_code = 2;

        // ---- the timing loop, then the output
        if (exit_code == 0) {
            run_loop(game, o, replay, devices.input.get(), screen);
            if (!o.headless) {
                const auto kb = [](size_t bytes) { return std::to_string((bytes + 1023) / 1024); };
                game.debug("data: drawing " + kb(screen->data_bytes()) + " KB, sounds " +
                           kb(sdl_audio ? sdl_audio->decoded_bytes() : 0) + " KB");
            }
            exit_code = write_output(game, o);
        }
        game::save_store().close();
    }
    SDL_Quit();
    return exit_code;
}

}  // namespace app
