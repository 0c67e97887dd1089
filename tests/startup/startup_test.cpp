// The run's start-up: view, save store defaults and checks, look tables,
// remote settings, advert set-up, splash into the title, fades and music.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "engine/outside/adverts.h"
#include "engine/save/protected_store.h"
#include "engine/services/settings.h"
#include "game/globals.h"
#include "game/player/char_.h"
#include "game/startup/ads_clock.h"
#include "game/startup/coins.h"
#include "game/startup/fades.h"
#include "game/startup/music_table.h"
#include "game/startup/save_store.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace {

namespace fs = std::filesystem;
using Map = eng::ProtectedStore::Map;

// Taken from the settings in the asset folder, so write_store and read_store share one key. A
// started game can exchange files with them only while it uses that same key.
std::string secret() {
    return eng::Settings::load(std::string(CORVEX_ASSET_DIR) + "/config/settings.ini")
        .get("save", "key", "");
}

/** A fresh data folder of this process's own, removed at exit. */
fs::path new_data_dir() {
    static std::deque<test::TempFolder> folders;  // a deque never moves what it holds
    return folders.emplace_back().path();
}

// A failed ASSERT leaves only this helper, not the test that called it, so the calling test
// carries on after the failure is reported.
void write_store(const fs::path& dir, const Map& map) {
    ASSERT_TRUE(eng::ProtectedStore::save((dir / "gdata.pnm").string(), map, secret()));
}

// Uses EXPECT because a fatal assertion cannot return from a function with a result. After a
// failed read the caller still gets whatever map came back.
Map read_store(const fs::path& dir) {
    auto r = eng::ProtectedStore::read((dir / "gdata.pnm").string(), secret());
    EXPECT_EQ(r.status, eng::ProtectedStore::Status::ok) << r.message;
    return r.map;
}

/** A started game in the start room over the given data folder. */
struct Started {
    explicit Started(const fs::path& dir, eng::System sys = eng::System::windows, int dw = 1920,
                     int dh = 1080)
        : tg(test::TestGame::Real{sys, dw, dh, dir.string(), {}}) {
        // The whole start-up runs inside the constructor. A store or settings file that a test
        // wants found must therefore be in the folder before Started is built, and globals set for
        // a test must be set after it.
        tg.start();
    }
    test::TestGame tg;
};

TEST(StartUp, FirstLaunchWritesOnlyHpThenC1WithTheNextSave) {
    fs::path dir = new_data_dir();
    {
        Started s(dir);
        // Compares the entire map, so an extra key written at first launch fails here. The default
        // for C1 is not yet in the file and appears there with the explicit save below.
        EXPECT_EQ(read_store(dir), (Map{{"hp", 1}}));
        game::save_store().save();
        EXPECT_EQ(read_store(dir), (Map{{"C1", 99}, {"hp", 1}}));
        EXPECT_EQ(global.char_hp, 1);
        EXPECT_EQ(global.music, 1);
        EXPECT_EQ(global.game_padnum, -99);
        EXPECT_EQ(global.music_track, game::track_title);
    }
}

TEST(StartUp, CoinMismatchZeroesBothAndSaves) {
    fs::path dir = new_data_dir();
    // These two amounts do not belong together. Pairs that the start-up accepts in this file are
    // 80 with 10 and, below, whatever coin_change produces.
    write_store(dir, {{"coina", 500}, {"coinb", 3}, {"hp", 2}});
    Started s(dir, eng::System::android);
    EXPECT_EQ(global.coina, 0);
    EXPECT_EQ(global.coinb, 0);
    Map m = read_store(dir);
    EXPECT_EQ(m["coina"], 0);
    EXPECT_EQ(m["coinb"], 0);
    const auto& lines = s.tg->debug_lines();
    // The search is for the exact line, including the uneven spacing after the two colons, so
    // changing the message means changing this text.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Coin data don't match! Coina:500 Coinb: 3"),
              lines.end());
    bool sent = false;
    for (const auto& c : s.tg->service_calls())
        if (c.service == "analytics" && c.args.at(0) == "error_miss_match_coin") sent = true;
    EXPECT_TRUE(sent);
}

TEST(StartUp, HonestCoinsPass) {
    fs::path dir = new_data_dir();
    global = Globals{};
    // Building the pair through coin_change keeps this test independent of how coinb is worked
    // out. There are 17 changes of -7 and 33 of 13, which sum to 310, and the first one is a spend
    // from fresh globals.
    for (int i = 0; i < 50; ++i) game::coin_change(i % 3 == 0 ? -7 : 13);
    write_store(dir, {{"coina", global.coina}, {"coinb", global.coinb}});
    // Kept in a local because the start-up writes global.coina again from the file.
    double balance = global.coina;
    Started s(dir);
    EXPECT_EQ(global.coina, balance);
}

TEST(StartUp, FloorsAndRangeChecks) {
    struct Case {
        Map stored;
        Map expect_in_file;  // only these keys are checked
        // Keys the start-up must not add to the file: raising Gun3_dame to its floor must not
        // bring Gun1_dame along.
        std::vector<std::string> absent;
        int boom, gun, hp, gun3;
    };
    // File and memory can differ after start-up. A gun_num of 7 becomes 1 in both and a Gun3_dame
    // of 20 becomes 30 in both, but a bomb_dame of 45 stays in the file while memory holds 30.
    for (const Case& c : std::vector<Case>{
             {{{"bomb_dame", 120}}, {{"bomb_dame", 120}}, {}, 120, 1, 1, 0},
             {{{"bomb_dame", 45}}, {{"bomb_dame", 45}}, {}, 30, 1, 1, 0},
             {{{"gun_num", 7}}, {{"gun_num", 1}}, {}, 30, 1, 1, 0},
             {{{"gun_num", 3}}, {{"gun_num", 3}}, {}, 30, 3, 1, 0},
             {{{"Gun3_dame", 20}}, {{"Gun3_dame", 30}}, {"Gun1_dame"}, 30, 1, 1, 30},
             {{{"Gun3_dame", 44}}, {{"Gun3_dame", 44}}, {}, 30, 1, 1, 44},
             {{{"hp", 4}}, {{"hp", 4}}, {}, 30, 1, 4, 0},
             {{{"hp", 9}}, {{"hp", 9}}, {}, 30, 1, 1, 0},  // out of range: default in memory
         }) {
        fs::path dir = new_data_dir();
        write_store(dir, c.stored);
        Started s(dir);
        Map m = read_store(dir);
        // Indexing adds a missing key to the map, so within one case a key must not stand in both
        // lists, or the absence check below would find it.
        for (const auto& [k, v] : c.expect_in_file) EXPECT_EQ(m[k], v) << k;
        for (const auto& k : c.absent) EXPECT_FALSE(m.count(k)) << k;
        EXPECT_EQ(global.boom_dame, c.boom);
        EXPECT_EQ(global.gun_num, c.gun);
        EXPECT_EQ(global.char_hp, c.hp);
        EXPECT_EQ(global.Gun3_dame, c.gun3);
    }
}

TEST(StartUp, NumbersNoIntHoldsTakeTheDefaultOrTheFloor) {
    fs::path dir = new_data_dir();
    // Each value lies outside the range of a 32-bit int. 4294967296 is 2 to the 32nd, whose low 32
    // bits are zero, so plain wrapping would turn ads into 0 where 1 is expected.
    write_store(dir, {{"sfx", 1e10},
                      {"music", -1e10},
                      {"water_shadow", 1e300},
                      {"ads", 4294967296.0},
                      {"game_padnum", -1e300},
                      {"Gun1_dame", 1e10},
                      {"Gun4_dame", 1e300}});
    Started s(dir);
    EXPECT_EQ(global.sfx, 1);
    EXPECT_EQ(global.music, 1);
    EXPECT_EQ(global.water_shadow, 1);
    EXPECT_EQ(global.ads, 1);
    EXPECT_EQ(global.game_padnum, -99);
    // Oversized damage falls back to the gun's floor and is not capped at a maximum.
    EXPECT_EQ(global.Gun1_dame, 14);
    EXPECT_EQ(global.Gun4_dame, 40);
}

TEST(StartUp, DamagedFileIsMovedAsideAndTheGameStarts) {
    fs::path dir = new_data_dir();
    write_store(dir, {{"coina", 80}, {"coinb", 10}});
    write_store(dir, {{"coina", 160}, {"coinb", 20}});  // the first file becomes the backup
    {
        // Opening for both reading and writing keeps the existing bytes. Opening for writing alone
        // would empty the file, which is a different kind of damage.
        std::fstream f(dir / "gdata.pnm", std::ios::in | std::ios::out | std::ios::binary);
        // One byte inside the file is overwritten, so its length stays the same and the damage has
        // to be noticed from the content.
        f.seekp(20);
        f.put('#');
    }
    Started s(dir);
    // 80 is the amount of the first write. Seeing 160 would mean the damaged file had been used.
    EXPECT_EQ(global.coina, 80);  // from the backup
    EXPECT_TRUE(fs::exists(dir / "gdata.pnm.bad-1"));
}

TEST(StartUp, ViewFromTheDisplay) {
    struct Case {
        int w, h;
        int heigh;
        double view_y;
    };
    // The height is 288 * h / w: 1920x1080 gives 162 and 1024x768 gives 216. 2000x1000 would give
    // 144 but is held at 160, and a display with a zero side gets 162. The view is centred on a
    // height of 160, so its y is (160 - height) / 2, for example (160 - 216) / 2 = -28.
    for (Case c : {Case{1920, 1080, 162, -1}, Case{1024, 768, 216, -28}, Case{2000, 1000, 160, 0},
                   Case{0, 0, 162, -1}, Case{1280, 0, 162, -1}}) {
        fs::path dir = new_data_dir();
        Started s(dir, eng::System::windows, c.w, c.h);
        EXPECT_EQ(global.width, 288);
        EXPECT_EQ(global.heigh, c.heigh) << c.w << "x" << c.h;
        EXPECT_EQ(s.tg->view().height, c.heigh);
        EXPECT_EQ(s.tg->view().y, c.view_y);
        // The GUI is three times the view in both directions: 288 * 3 = 864, and 162 * 3 = 486 on
        // the first display.
        EXPECT_EQ(s.tg->gui_width(), 864);
        EXPECT_EQ(s.tg->gui_height(), c.heigh * 3);
    }
}

TEST(StartUp, LookTablesAndTheCarriedGun) {
    fs::path dir = new_data_dir();
    write_store(dir, {{"char_num", 4}, {"gun_num", 2}});
    Started s(dir);
    EXPECT_EQ(global.char_num, 4);
    EXPECT_EQ(global.gun_num, 2);
    // Asserted first, so that a shorter table stops the test before entry 4 is read.
    ASSERT_EQ(global.char_run_aray.size(), 13u);
    EXPECT_EQ(global.char_run_aray[4], 8);
    // The table holds sprite numbers, so the number is resolved to a name to show that it still
    // points at the right sheet when sprites are renumbered.
    EXPECT_EQ(s.tg->sprites().by_number(global.char_run_aray[4])->name, "c4run");
    EXPECT_EQ(global.char_shop_arays[12], 57);
    EXPECT_EQ(game::save_store().get("C1", 0), 99);
}

// The whole argument list must match, in order and length. Tests that know just the leading
// argument walk the service calls themselves.
bool recorded(test::TestGame& tg, const std::string& service,
              const std::vector<std::string>& args) {
    for (const auto& c : tg->service_calls())
        if (c.service == service && c.args == args) return true;
    return false;
}

TEST(StartUp, RemoteSettingsChooseAdvertsAndInterval) {
    struct Case {
        eng::System system;
        std::string local_file;  // "" = none
        double interval;
        std::string interstitial_unit;  // "" = no advert set-up
        bool loads_reward;
    };
    eng::Settings set = eng::Settings::load(std::string(CORVEX_ASSET_DIR) + "/config/settings.ini");
    // An ads_value of 99 picks the primary Android unit, while 5 or no file picks the alternative.
    // An ads_time of 30 or 60 is taken as it is, but 0 and -4 fall back to 45. The Windows row
    // shows that the interval is read even where no adverts are set up.
    for (const Case& c : std::vector<Case>{
             {eng::System::android, "", 45, set.get("adverts", "android_interstitial_alt"), true},
             {eng::System::android, "[data]\nads_value=99\nads_time=30\n", 30,
              set.get("adverts", "android_interstitial_primary"), true},
             {eng::System::android, "[data]\nads_value=5\nads_time=0\n", 45,
              set.get("adverts", "android_interstitial_alt"), true},
             {eng::System::ios, "[data]\nads_time=-4\n", 45, set.get("adverts", "ios_interstitial"),
              false},
             {eng::System::windows, "[data]\nads_value=99\nads_time=60\n", 60, "", false},
         }) {
        fs::path dir = new_data_dir();
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the game starts and reads it.
        if (!c.local_file.empty()) std::ofstream(dir / "corvex_data.data") << c.local_file;
        Started s(dir, c.system);
        EXPECT_EQ(global.ads_count_max, c.interval) << c.local_file;
        bool any_init = false, reward = false;
        for (const auto& call : s.tg->service_calls()) {
            if (call.service != "advert") continue;
            if (call.args.at(0) == "init") {
                any_init = true;
                EXPECT_EQ(call.args.at(1), c.interstitial_unit);
            }
            if (call.args.at(0) == "load_rewarded") reward = true;
        }
        // Also covers the platform without adverts, where the loop above must not have met an init
        // call at all.
        EXPECT_EQ(any_init, !c.interstitial_unit.empty());
        EXPECT_EQ(reward, c.loads_reward);
        if (c.system == eng::System::ios) {
            EXPECT_TRUE(recorded(s.tg, "advert",
                                 {"fallback_init", set.get("adverts", "fallback_app_id"),
                                  set.get("adverts", "fallback_zone")}));
        }
    }
}

TEST(AdvertClock, StartsByPlayerHistoryAndStopsPastTheInterval) {
    fs::path first = new_data_dir();
    {
        Started s(first);
        // A first launch starts the clock ten below zero, which puts the first advert off for
        // longer. A folder that already holds a store starts it at 0, even with no coins.
        EXPECT_EQ(global.ads_count, -10);
    }
    fs::path returning = new_data_dir();
    write_store(returning, {{"coina", 0}, {"coinb", 0}});
    Started s(returning);
    EXPECT_EQ(global.ads_count, 0);
    // 3600 calls stand for a minute at 60 steps a second, more than an interval of 45 needs.
    for (int i = 0; i < 60 * 60; ++i) game::ads_clock_advance(s.tg.game());
    EXPECT_GT(global.ads_count, global.ads_count_max + 1);
    // The clock stops once it has passed the interval by more than 1. The margin of 0.02 has room
    // for one step of 1/60, about 0.0167, but not for two.
    EXPECT_LT(global.ads_count, global.ads_count_max + 1 + 0.02);
}

TEST(AdvertClock, GateByPlatformAndReadiness) {
    struct Case {
        eng::System system;
        int ads;
        bool ready;
        bool shows;  // interstitial or fallback shown
        bool clock_reset;
    };
    for (Case c : {Case{eng::System::windows, 1, false, false, false},
                   Case{eng::System::android, 1, false, false, false},
                   Case{eng::System::android, 1, true, true, true},
                   Case{eng::System::android, 0, true, false, false},
                   Case{eng::System::ios, 1, false, true, true}}) {
        fs::path dir = new_data_dir();
        Started s(dir, c.system);
        // Set after the start-up, which loads ads from the store and would overwrite an earlier
        // value.
        global.ads = c.ads;
        if (c.ready) s.tg->adverts().set_ready(eng::AdKind::interstitial, true);
        // Past the interval, so the clock itself does not hold the advert back and the outcome
        // depends on platform, ads and readiness.
        global.ads_count = global.ads_count_max + 0.5;
        game::interstitial_gate(s.tg.game());
        // Either call counts as shown. The iOS row has no interstitial ready and passes through
        // the fallback.
        bool shown = recorded(s.tg, "advert", {"show_interstitial"}) ||
                     recorded(s.tg, "advert", {"fallback_show", global.AdColony_ZoneID});
        EXPECT_EQ(shown, c.shows) << static_cast<int>(c.system) << " ads " << c.ads;
        // The clock goes back to 0 only in the cases where something was shown. An Android advert
        // that is not ready leaves it running, so the chance is not lost.
        EXPECT_EQ(global.ads_count == 0, c.clock_reset);
    }
}

TEST(Splash, FillsFadesAndEntersTheTitleOnce) {
    fs::path dir = new_data_dir();
    Started s(dir);
    EXPECT_EQ(s.tg->room_name(), "room_start");
    // 100 steps of bar, 20 of fade (the fade starts the step after the bar is full), 30 of black
    s.tg.step(101);
    EXPECT_EQ(s.tg->count<add_black>(), 1);
    // Brings the total to 150 steps, the last one before the room changes. The count of one shows
    // that the splash does not create another fade on each step.
    s.tg.step(49);
    EXPECT_EQ(s.tg->room_name(), "room_start");
    EXPECT_EQ(s.tg->count<add_black>(), 1);
    s.tg.step(1);
    EXPECT_EQ(s.tg->room_name(), "cover");
    EXPECT_TRUE(s.tg->audio().is_playing(game::track_title));
}

TEST(Splash, FadeCoversATallViewToo) {
    fs::path dir = new_data_dir();
    Started s(dir, eng::System::windows, 1024, 768);  // a view of 288 x 216 from y = -28
    // Step 130 falls between the end of the fade at 120 and the room change after 150, when the
    // screen should be fully black.
    s.tg.step(130);
    ASSERT_EQ(s.tg->count<add_black>(), 1);
    bool covered = false;
    for (const auto& c : s.tg.renderer().calls())
        if (c.what == "rect" && c.layer == eng::Layer::room && c.x <= 0 && c.y <= -28)
            covered = true;
    EXPECT_TRUE(covered);
}

TEST(Fades, RoomChangeFadeGoesAfterTwentyStepsAndRefusesMissingRooms) {
    fs::path dir = new_data_dir();
    Started s(dir);
    auto* fade = s.tg->create<room_go_to_black>(0, 0);
    fade->room_go = 3;  // cover
    // Twenty steps are the fade itself, and the room changes in the 21st.
    s.tg.step(20);
    EXPECT_EQ(s.tg->room_name(), "room_start");
    s.tg.step(1);
    EXPECT_EQ(s.tg->room_name(), "cover");

    auto* lost = s.tg->create<room_go_to_black>(0, 0);
    lost->room_go = 4;  // no room there
    // Nearly twice the time a fade needs, so a refusal repeated on each step would show up in the
    // count below, which must be exactly one.
    s.tg.step(40);
    EXPECT_EQ(s.tg->room_name(), "cover");
    int refusals = 0;
    for (const auto& line : s.tg->debug_lines())
        if (line.find("index 4") != std::string::npos) ++refusals;
    EXPECT_EQ(refusals, 1);
}

TEST(Fades, EntryFadeClearsInFiftySteps) {
    fs::path dir = new_data_dir();
    Started s(dir);
    auto* fade = s.tg->create<enter_room_black>(0, 0);
    s.tg.step(49);
    EXPECT_GT(fade->alpha, 0);
    s.tg.step(1);
    // The tolerance allows for rounding, since an alpha lowered in 50 small steps need not land
    // exactly on 0.
    EXPECT_LE(fade->alpha, 1e-9);
}

TEST(Music, TrackByRoomGroup) {
    struct Case {
        const char* room;
        const char* track;
    };
    // The level rooms sit on both sides of each border: 21 and 22, 30 and 31, 46 and 47. Moving a
    // group's limit by one level breaks a case here.
    for (Case c : {Case{"cover", game::track_title}, Case{"room0", game::track_title},
                   Case{"Level_0", game::track_level1}, Case{"Level_21", game::track_level1},
                   Case{"Level_22", game::track_level2}, Case{"Level_30", game::track_level2},
                   Case{"Level_31", game::track_level3}, Case{"Level_46", game::track_level3},
                   Case{"shop", ""}, Case{"Level_47", ""}})
        EXPECT_EQ(game::music_of_room(c.room), c.track) << c.room;
}

TEST(Music, OffStopsOnRestartsOnlyForALivingPlayer) {
    fs::path dir = new_data_dir();
    Started s(dir);
    test::TestGame& tg = s.tg;
    // The title is entered in step 151, and one more step lets it run once.
    tg.step(152);  // into the title, whose controller starts the title track
    ASSERT_EQ(tg->room_name(), "cover");
    EXPECT_TRUE(tg->audio().is_playing(game::track_title));
    global.music = 0;
    tg.step();
    EXPECT_FALSE(tg->audio().is_playing(game::track_title));
    global.music = 1;
    // Several steps, so that a restart delayed by a step or two would still be caught.
    tg.step(3);
    EXPECT_FALSE(tg->audio().is_playing(game::track_title));  // nobody alive in the title

    auto* player = tg->create<char_>(100, 100);  // brings a controller of its own
    // Checked without a step in between: creating the player is enough to start the track again.
    EXPECT_TRUE(tg->audio().is_playing(game::track_title));
    player->hp = 0;
    // Stopped by hand, so that the steps below show whether the controller restarts it. With hp at
    // 0 it must stay silent, and with hp back at 1 it must play again.
    tg->audio().stop_sound(game::track_title);
    tg.step(2);
    EXPECT_FALSE(tg->audio().is_playing(game::track_title));
    player->hp = 1;
    tg.step(2);
    EXPECT_TRUE(tg->audio().is_playing(game::track_title));
}

}  // namespace
