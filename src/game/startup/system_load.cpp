/*
 * Takes the game from an unread save file to ready globals in two engine steps. The creation step
 * sizes the view and loads the save store, then copies stored values into the globals and repairs
 * some keys on the way. The game-start step fills the look tables, starts a download of the remote
 * settings and sets up adverts from the local copy already on disk. The id kept in
 * global.severfile ties that download to on_async, which records its status. The creation step has
 * to come first, because the later one reads the store it loaded.
 */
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

// With no precision given, to_chars writes the shortest text that reads back as the same double,
// whatever the locale.
std::string number_text(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

using game::info;
using game::save_key;

}  // namespace

namespace game {

std::string remote_settings_path(eng::Game& g) {
    return g.data_dir() + "/corvex_data.data";
}

double remote_setting(eng::Game& g, const std::string& key) {
    // The file is loaded again on each call. A file that does not load and a missing key both give
    // 0, so callers cannot tell either from a stored 0.
    auto ini = eng::IniFile::load(remote_settings_path(g));
    return ini ? ini->number("data", key, 0) : 0;
}

void fill_look_tables() {
    // Thirteen entries let a look number index the tables directly. For look 12 the loop writes
    // 24, 25, 37 and 57, in the order of its lines.
    global.char_run_aray.assign(13, 0);
    global.char_gethit_aray.assign(13, 0);
    global.char_decoi_array.assign(13, 0);
    global.char_shop_arays.assign(13, 0);
    for (int n = 1; n <= 12; ++n) {
        global.char_run_aray[n] = 2 * n;
        global.char_gethit_aray[n] = 2 * n + 1;
        global.char_decoi_array[n] = 25 + n;
        global.char_shop_arays[n] = 45 + n;
    }
    global.char_gun_aray = {0, 108, 112, 113, 114};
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
        // Multiplying before the integer division keeps the ratio: 1920 by 1080 gives 288 * 1080 /
        // 1920 = 162, while 1080 / 1920 alone would be 0. A wider 2400 by 1080 gives 129, which
        // the next line raises to 160.
        global.heigh = 288 * dh / dw;
        if (global.heigh < 160) global.heigh = 160;
    }
    eng::View& view = game().view();
    view.width = global.width;
    view.height = global.heigh;
    view.x = 0;
    // Centres the view on a 160-high area: at height 162 y is -1, so one extra row shows above and
    // one below.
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
        // Both counts restart from 0 and are written at once, so the reset does not depend on a
        // later save.
        global.coina = 0;
        global.coinb = 0;
        game::coins_store(store);
        store.save();
    }

    global.game_padnum = store.get_int(save_key::game_padnum);
    global.music_track = game::track_title;
    global.music = store.get_int(save_key::music);
    global.sfx = store.get_int(save_key::sfx);
    global.water_shadow = store.get_int(save_key::water_shadow);

    // Only a missing key is written here. A stored value the key may not hold stays in the store,
    // and char_hp alone takes the default.
    if (!store.has(save_key::hp)) {
        store.set(save_key::hp, info(save_key::hp).def);
        store.save();
    }
    global.char_hp = static_cast<int>(store.get_allowed(save_key::hp));

    // the key keeps what it holds; only the global falls back
    global.boom_dame = static_cast<int>(store.get_allowed(save_key::bomb_dame));
    global.ads = store.get_int(save_key::ads);

    const double gun = store.get(save_key::gun_num);
    global.gun_num = static_cast<int>(store.get_allowed(save_key::gun_num));
    // gun is the number as stored. It differs from the global when the key may not hold it or when
    // the cast dropped a fraction; the store is then corrected too, unlike hp and bomb_dame above.
    if (gun != global.gun_num) {
        store.set(save_key::gun_num, global.gun_num);
        store.save();
    }
    game::forget_death_photo(game());  // no death photo yet in this run
    global.c_gamepause = 0;
    game().outside().share_setup(game().settings().get("share", "app_id", ""));

    // Pointers let the loop reach four separate globals by gun number; gun 1 is entry 0.
    int* const damage[] = {&global.Gun1_dame, &global.Gun2_dame, &global.Gun3_dame,
                           &global.Gun4_dame};
    for (int gun_n = 1; gun_n <= 4; ++gun_n) {
        const game::SaveKeyInfo& k = info(game::gun_damage_key(gun_n));
        if (!store.has(k.key)) continue;  // readers apply the default themselves
        double v = store.get(k.key);
        // A damage below the key's floor is raised in the store as well as in the global: with a
        // low of 10, a stored 4 becomes 10 in both.
        if (k.floored && v < k.low) {
            v = k.low;
            store.set(k.key, v);
        }
        *damage[gun_n - 1] = eng::checked_cast<int>(v, static_cast<int>(k.def));
    }
    store.save();
}

void system_load::on_game_start() {
    game::SaveStore& store = game::save_store();
    game::fill_look_tables();
    global.char_num = static_cast<int>(store.get_allowed(save_key::char_num));
    store.set(save_key::C1, game::look_owned);  // reaches the file with the next save
    global.gun_num = static_cast<int>(store.get_allowed(save_key::gun_num));

    // Read before the download starts, so the choice of advert ids rests on the copy already in
    // the data folder.
    double ads_value = game::remote_setting(game(), "ads_value");
    global.severfile = game().downloader().start(
        game().settings().get("remote", "url", ""), game::remote_settings_path(game()),
        [](const std::string& tmp) { return eng::remote_settings_valid(tmp); });

    set_up_adverts(ads_value);
    global.Admob_reward_reborn = 0;
    game::ads_clock_start(game());
    double ads_time = game::remote_setting(game(), "ads_time");
    // Runs after ads_clock_start, so a remote value has the last word on ads_count_max. The 0 of a
    // missing file or key leaves the limit as it is.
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
            // The value 99 picks the primary ids. Anything else, including the 0 that
            // remote_setting gives when there is no local copy, picks the alternative ones.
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
