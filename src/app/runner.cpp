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

int run(const Options& o) {
    std::vector<ReplayEvent> replay;
    try {
        if (!o.input.empty()) replay = load_replay(o.input);
    } catch (const ReplayError& e) {
        std::cerr << "corvex: " << e.what() << "\n";
        return 2;
    }

    // A headless run is a test or a tool: it must neither read nor overwrite the player's save.
    std::optional<TempDataDir> temp_data;
    if (o.data_dir.empty() && o.headless) {
        temp_data.emplace();
        if (temp_data->path().empty()) {
            std::cerr << "corvex: cannot make a temporary data folder\n";
            return 2;
        }
    }
    const std::string data_dir = !o.data_dir.empty() ? o.data_dir
                                 : temp_data         ? temp_data->path()
                                                     : user_data_dir();
    if (std::string error = make_data_dir(data_dir); !error.empty()) {
        std::cerr << "corvex: cannot make the data folder " << quote(data_dir) << ": " << error
                  << "\n";
        return 2;
    }

    Uint32 flags = o.headless ? 0 : (SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    if (SDL_Init(flags) != 0) {
        std::cerr << "corvex: cannot start SDL: " << SDL_GetError() << "\n";
        return 2;
    }
    if (!o.headless) {
        // SDL falls back to an invisible window when there is no display
        const std::string_view driver =
            SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver.empty() || driver == "offscreen" || driver == "dummy") {
            std::cerr << "corvex: no display to open a window on (--headless runs without one)\n";
            SDL_Quit();
            return 2;
        }
    }

    int display_w = 1920, display_h = 1080;
    if (o.display_given) {
        display_w = o.display_w;
        display_h = o.display_h;
    } else if (!o.headless) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            display_w = mode.w;
            display_h = mode.h;
        }
    }
    // The view the window opens with; the start-up may change its height later.
    int view_h = 160;
    if (display_w > 0 && display_h > 0) view_h = std::max(160, 288 * display_h / display_w);

    int exit_code = 0;
    {
        std::unique_ptr<plat::SdlRenderer> renderer;
        std::unique_ptr<eng::AudioBackend> audio;
        std::unique_ptr<plat::SdlInput> sdl_input;
        try {
            if (o.headless) {
                renderer = plat::SdlRenderer::create_headless(288, view_h);
                audio = std::make_unique<plat::HeadlessAudio>();
            } else {
                renderer = plat::SdlRenderer::create_window(288, view_h, "corvex");
                try {
                    audio = std::make_unique<plat::SdlAudio>();
                } catch (const std::exception& e) {
                    std::cerr << "corvex: no sound: " << e.what() << "\n";
                    audio = std::make_unique<plat::HeadlessAudio>();
                }
                sdl_input = std::make_unique<plat::SdlInput>();
            }
        } catch (const std::exception& e) {
            std::cerr << "corvex: " << e.what() << "\n";
            SDL_Quit();
            return 2;
        }
        plat::SdlRenderer* screen = renderer.get();
        std::string assets = o.assets.empty() ? default_assets_dir() : o.assets;
        try {
            audio->load_dir(assets + "/sounds");
        } catch (const std::exception& e) {
            std::cerr << "corvex: " << e.what() << "\n";
            SDL_Quit();
            return 2;
        }

        eng::Game game(game::hooks(), eng::Game::Devices{std::move(renderer), std::move(audio)});
        game.set_display_size(display_w, display_h);
        game.set_date(o.date ? *o.date : today());
        game.random().seed(o.seed);
        game.set_system(o.system);
        game.set_rooms_dir(assets + "/rooms");
        game.view().height = view_h;
        game.set_gui_size(288 * 3, view_h * 3);
        game.set_data_dir(data_dir);
        // debug lines go to stderr and to a log of this run in the data folder
        auto log = std::make_shared<std::ofstream>(data_dir + "/corvex.log", std::ios::trunc);
        game.set_debug_sink([log](const std::string& line) {
            std::cerr << "debug: " << line << "\n";
            if (*log) *log << line << std::endl;
        });
        game.set_settings(eng::Settings::load(
            assets + "/config/settings.ini",
            [&game](const std::string& line) { game.debug("settings: " + line); }));
        if (!o.headless) {
            // headless runs stay off the network; the previous copy of the remote file serves
            game.set_downloader(
                std::make_unique<plat::CurlDownloader>(game.settings().download_limits()));
            game.outside().set_opener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
            sdl_input->set_device_reset_handler([screen] { screen->on_device_reset(); });
        }

        try {
            game.sprites().load_dir(assets + "/sprites");
            game.fonts().load_dir(assets + "/fonts");
            if (o.room.empty())
                game.start();
            else
                game.start_in(o.room);
        } catch (const std::exception& e) {
            std::cerr << "corvex: " << e.what() << "\n";
            exit_code = 2;
        }

        if (exit_code == 0) {
            long frames = o.frames >= 0 ? o.frames : (o.headless ? headless_default_frames : -1);
            size_t next_event = 0;
            using clock = std::chrono::steady_clock;
            auto last = clock::now();
            double pending = 0;
            const double step = 1.0 / 60.0;
            while (!run_over(game, frames)) {
                if (sdl_input) {
                    sdl_input->set_gui_size(game.gui_width(), game.gui_height());
                    if (!sdl_input->pump(game.input(), *screen)) break;
                }
                int to_run = 1;
                if (!o.headless) {
                    auto now = clock::now();
                    pending += std::chrono::duration<double>(now - last).count();
                    last = now;
                    to_run = static_cast<int>(pending / step);
                    if (to_run > max_catch_up_frames) {
                        to_run = max_catch_up_frames;
                        pending = 0;
                    } else {
                        pending -= to_run * step;
                    }
                    if (to_run == 0) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                        continue;
                    }
                }
                run_frames(game, replay, next_event, to_run, frames);
            }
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
        }
        game::save_store().close();
    }
    SDL_Quit();
    return exit_code;
}

}  // namespace app
