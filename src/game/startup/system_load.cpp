#include "game/startup/system_load.h"

#include <charconv>

#include "engine/core/checked_cast.h"
#include "engine/core/game.h"
#include "engine/outside/adverts.h"
#include "engine/outside/outside.h"
#include "engine/services/download.h"
#include "engine/services/ini.h"
#include "engine/services/settings.h"
#include "game/globals.h"
#include "game/player/death/death_photo.h"
#include "game/startup/ads_clock.h"
#include "game/startup/coins.h"
#include "game/startup/music_table.h"
#include "game/startup/save_store.h"

namespace {

std::string number_text(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

bool one_of(double v, std::initializer_list<double> allowed) {
    for (double a : allowed)
        if (v == a) return true;
    return false;
}

}  // namespace

namespace game {

std::string remote_settings_path(eng::Game& g) {
    return g.data_dir() + "/corvex_data.data";
}

double remote_setting(eng::Game& g, const std::string& key) {
    auto ini = eng::IniFile::load(remote_settings_path(g));
    return ini ? ini->number("data", key, 0) : 0;
}

}  // namespace game

void system_load::on_create() {
    set_up_view();
    load_save_store();
}

void system_load::set_up_view() {
    int dw = game().display_width(), dh = game().display_height();
    global.width = 288;
    if (dw <= 0 || dh <= 0) {
        // a display that reports no size gets the common 16:9 view
        global.heigh = 162;
    } else {
        global.heigh = 288 * dh / dw;
        if (global.heigh < 160) global.heigh = 160;
    }
    eng::View& view = game().view();
    view.width = global.width;
    view.height = global.heigh;
    view.x = 0;
    view.y = (160 - global.heigh) / 2.0;
    game().set_gui_size(global.width * 3, global.heigh * 3);
}

void system_load::load_save_store() {
    game::SaveStore& store = game::save_store();
    store.load(game(), game().settings().get("save", "key", ""));

    game::coins_load(store);
    if (!game::coins_match()) {
        if (game().system() == eng::System::android)
            game().outside().analytics("error_miss_match_coin", "error_miss_match_coin",
                                       "error_miss_match_coin", "error_miss_match_coin");
        game().debug("Coin data don't match! Coina:" + number_text(global.coina) +
                     " Coinb: " + number_text(global.coinb));
        global.coina = 0;
        global.coinb = 0;
        game::coins_store(store);
        store.save();
    }

    global.game_padnum = store.get_int("game_padnum", -99);
    global.music_track = game::track_title;
    global.music = store.get_int("music", 1);
    global.sfx = store.get_int("sfx", 1);
    global.water_shadow = store.get_int("water_shadow", 1);

    if (!store.has("hp")) {
        store.set("hp", 1);
        store.save();
    }
    double hp = store.get("hp", 1);
    global.char_hp = (hp >= 1 && hp <= 5 && hp == static_cast<int>(hp)) ? static_cast<int>(hp) : 1;

    double bomb = store.get("bomb_dame", 30);
    // the key keeps what it holds; only the global falls back
    global.boom_dame = one_of(bomb, {30, 60, 90, 120}) ? static_cast<int>(bomb) : 30;
    global.ads = store.get_int("ads", 1);

    double gun = store.get("gun_num", 1);
    if (one_of(gun, {1, 2, 3, 4})) {
        global.gun_num = static_cast<int>(gun);
    } else {
        global.gun_num = 1;
        store.set("gun_num", 1);
        store.save();
    }
    game::forget_death_photo(game());  // no death photo yet in this run
    global.c_gamepause = 0;
    game().outside().share_setup(game().settings().get("share", "app_id", ""));

    struct Floor {
        const char* key;
        int floor;
        int* global_value;
    };
    for (Floor f :
         {Floor{"Gun1_dame", 14, &global.Gun1_dame}, Floor{"Gun2_dame", 16, &global.Gun2_dame},
          Floor{"Gun3_dame", 30, &global.Gun3_dame}, Floor{"Gun4_dame", 40, &global.Gun4_dame}}) {
        if (!store.has(f.key)) continue;  // readers apply the default themselves
        double v = store.get(f.key, f.floor);
        if (v < f.floor) {
            v = f.floor;
            store.set(f.key, v);
        }
        *f.global_value = eng::checked_cast<int>(v, f.floor);
    }
    store.save();
}

void system_load::on_game_start() {
    game::SaveStore& store = game::save_store();
    global.char_shop_arays.assign(13, 0);
    global.char_run_aray.assign(13, 0);
    for (int n = 1; n <= 12; ++n) {
        global.char_shop_arays[n] = 45 + n;
        global.char_run_aray[n] = 2 * n;
    }
    double look = store.get("char_num", 1);
    global.char_num =
        (look >= 1 && look <= 12 && look == static_cast<int>(look)) ? static_cast<int>(look) : 1;
    store.set("C1", 99);  // reaches the file with the next save
    double gun = store.get("gun_num", 1);
    global.gun_num = one_of(gun, {1, 2, 3, 4}) ? static_cast<int>(gun) : 1;

    double ads_value = game::remote_setting(game(), "ads_value");
    global.severfile = game().downloader().start(
        game().settings().get("remote", "url", ""), game::remote_settings_path(game()),
        [](const std::string& tmp) { return eng::remote_settings_valid(tmp); });

    set_up_adverts(ads_value);
    global.Admob_reward_reborn = 0;
    game::ads_clock_start(game());
    double ads_time = game::remote_setting(game(), "ads_time");
    if (ads_time > 0) global.ads_count_max = ads_time;
}

void system_load::set_up_adverts(double ads_value) {
    const eng::Settings& s = game().settings();
    eng::Adverts& ads = game().adverts();
    global.Admob_reward = "";
    global.AdColony_ZoneID = s.get("adverts", "fallback_zone", "");
    std::string fallback_app = s.get("adverts", "fallback_app_id", "");
    switch (game().system()) {
        case eng::System::ios:
            ads.init(s.get("adverts", "ios_interstitial", ""), s.get("adverts", "ios_app_id", ""));
            ads.fallback_init(fallback_app, global.AdColony_ZoneID);
            break;
        case eng::System::android:
            if (ads_value == 99) {
                ads.init(s.get("adverts", "android_interstitial_primary", ""),
                         s.get("adverts", "android_app_id", ""));
                global.Admob_reward = s.get("adverts", "android_reward_primary", "");
            } else {
                ads.init(s.get("adverts", "android_interstitial_alt", ""), "");
                global.Admob_reward = s.get("adverts", "android_reward_alt", "");
            }
            ads.load_rewarded(global.Admob_reward);
            break;
        case eng::System::windows:
            break;
    }
}

void system_load::on_async(const eng::AsyncEvent& e) {
    // the new copy serves the next start; only note how the download went
    if (e.type == eng::AsyncEvent::Type::download && e.id == global.severfile)
        download_status = e.status;
}
