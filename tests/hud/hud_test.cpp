// The in-level HUD, the level menu panel and the pause menu with its world freeze.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/save/protected_store.h"
#include "engine/services/settings.h"
#include "game/globals.h"
#include "game/player/char_draw_gui.h"
#include "game/player/level_menu_panel.h"
#include "game/player/pause.h"
#include "support/test_game.h"

namespace {

namespace fs = std::filesystem;
using Call = plat::NullRenderer::Call;

// the pause menu's touch codes
constexpr int key_resume = eng::key::numpad0, key_sfx = eng::key::numpad1,
              key_music = eng::key::numpad2, key_exit = eng::key::g;

// Stand-ins for kinds of other parts of the game, used only where the game has none.
class player_stand_in final : public eng::Instance {
public:
    // Takes itself out of the world at the end of a step that sees the pause flag, so the freeze
    // tests can expect an inactive player whichever class stands behind "char".
    void on_end_step() override {
        if (global.c_gamepause == 1) game().deactivate(*this);
    }
    void on_draw() override {}
    // These two names are the only handle the tests have on the health: they hold the player as a
    // plain eng::Instance and write hp and hpmax through set_field.
    void fields(eng::FieldVisitor& v) override { v("hp", hp)("hpmax", hpmax); }
    int hp = 1, hpmax = 1;
};

// Carries no state, because the "dead" case only needs an instance of kind char_die to be in the
// room.
class body_stand_in final : public eng::Instance {
public:
    void on_draw() override {}
};

// Its active field is written by name through set_field: 1 stands for the open booth of the
// refusal cases and 0 for the closed one.
class booth_stand_in final : public eng::Instance {
public:
    void on_draw() override {}
    void fields(eng::FieldVisitor& v) override { v("active", active); }
    int active = 0;
};

// The empty on_draw matters: the talking cases give this object sprite98, the same sprite as the
// hearts, and it must not add heart-like calls to the frame.
class talker_stand_in final : public eng::Instance {
public:
    void on_draw() override {}
};

/** A level object that honours the freeze: it walks one pixel a step and counts its alarm. */
class frozen_walker final : public eng::Instance {
public:
    // Returns straight after deactivating, so x does not grow by one more pixel in the very step
    // that notices the flag.
    void on_step() override {
        if (global.c_gamepause == 1) {
            game().deactivate(*this);
            return;
        }
        x += 1;
    }
    // Counts alarm 0 only, the one that the freeze test sets, so rings tells how often that single
    // alarm ran out.
    void on_alarm(int n) override {
        if (n == 0) ++rings;
    }
    void on_draw() override {}
    int rings = 0;
};

// Handed to TestGame to complete its registry. A kind that is already registered wins over the
// class here, which is why Level keeps the player as eng::Instance* and casts nothing but
// frozen_walker, the kind added without a check.
void add_if_missing(eng::Registry& r) {
    if (!r.find("char")) r.add<player_stand_in>("char");
    if (!r.find("char_die")) r.add<body_stand_in>("char_die");
    if (!r.find("tele_port_putton_room")) r.add<booth_stand_in>("tele_port_putton_room");
    if (!r.find("menu_help")) r.add<talker_stand_in>("menu_help");
    r.add<frozen_walker>("frozen_walker");
}

/** Writes one number field of any kind by name. */
class FieldWriter : public eng::FieldVisitor {
public:
    // Passed to an instance's fields(), which offers its members one by one; the overload for the
    // member's type compares the name and writes. A name that matches nothing changes nothing and
    // reports nothing, so a misspelt field shows up only as a failed expectation later.
    FieldWriter(std::string name, double value) : name_(std::move(name)), value_(value) {}
    void field(std::string_view n, double& v) override {
        if (n == name_) v = value_;
    }
    // The cast drops any fraction, so 2.9 would be stored as 2.
    void field(std::string_view n, int& v) override {
        if (n == name_) v = static_cast<int>(value_);
    }
    void field(std::string_view n, bool& v) override {
        if (n == name_) v = value_ != 0;
    }
    // Text, handles and lists are visited but left alone even when the name matches, since a
    // double has no meaning for them.
    void field(std::string_view, std::string&) override {}
    void field(std::string_view, eng::Handle&) override {}
    void field(std::string_view, std::vector<double>&) override {}
    void field(std::string_view, std::vector<int>&) override {}

private:
    std::string name_;
    double value_;
};

// Works on any instance through its fields() visitor, so the tests need not know whether "char" is
// the game's own class or the one above.
void set_field(eng::Instance& i, const std::string& name, double value) {
    FieldWriter w(name, value);
    i.fields(w);
}

std::string room_json(int w, int h) {
    return test::tiny_room_json(w, h);
}

/**
 * A level room of the real game with the player in it, control on, his HUD shown.
 * The view is 288 x display_h (a display of 288 wide gives that height exactly).
 */
struct Level {
    // Builds a playable level in a fixed order: the room file is written, loaded, the player
    // created and stepped once, and only then are the globals, the HUD and the health forced to
    // known values. Setting them earlier would let the arrival step overwrite them. One more step
    // runs with these values before a test begins.
    explicit Level(const std::string& room = "Level_01", int display_h = 160)
        : tg(test::TestGame::Real{eng::System::windows, 288, display_h, "", add_if_missing}) {
        fs::path path = fs::path(tg.data_dir()) / (room + ".tmj");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before load_room opens it.
        std::ofstream(path) << room_json(640, 320);
        tg.load_room(path.string());
        player = tg->create("char", 100, 200);
        tg.step();
        // the arrival is the player's business: here he is simply ready
        global.c_controll = 1;
        global.c_draw_gui = 1;
        hud = tg->first<char_draw_gui>();
        // Creates a HUD only when the player's first step has not already brought one, so the
        // hearts are not drawn twice and the heart lists keep their expected length.
        if (!hud) hud = tg->create<char_draw_gui>(player->x, player->y);
        hud->visible = true;
        set_field(*player, "hp", 3);
        set_field(*player, "hpmax", 3);
        tg.step();
    }

    // Only queues the event; a test sees its effect after the next tg.step().
    void key(int code, bool down) {
        tg->input().queue(eng::InputEvent{
            down ? eng::InputEvent::Type::key_down : eng::InputEvent::Type::key_up, code});
    }
    /** Presses the keys together in one frame, then lets them go in the next. */
    void press(std::initializer_list<int> codes) {
        // All downs are queued before a single step so that the codes arrive in the same frame. A
        // press costs two steps in all, which matters to tests that count steps or read alarms
        // afterwards.
        for (int c : codes) key(c, true);
        tg.step();
        for (int c : codes) key(c, false);
        tg.step();
    }
    /** Opens the pause menu as the player's pause key does; null when it refused. */
    pause_* open_pause() {
        // A refusal is visible only after the step, when no pause_ is left to find. The player's
        // position is read here, so the player must still exist, and one step of the world passes
        // with each call.
        tg->create<pause_>(player->x, player->y);
        tg.step();
        return tg->first<pause_>();
    }
    /** GUI-layer draw calls of one frame. */
    std::vector<Call> gui_frame() {
        // Clearing first leaves just the calls of the one step that follows. The call therefore
        // also moves the game on by a step, and loops over it double as a step counter. The result
        // is a copy and stays valid after the next clear.
        tg.renderer().clear_calls();
        tg.step();
        std::vector<Call> out;
        for (const Call& c : tg.renderer().calls())
            if (c.layer == eng::Layer::gui) out.push_back(c);
        return out;
    }

    test::TestGame tg;
    eng::Instance* player = nullptr;
    char_draw_gui* hud = nullptr;
};

// Keeps the drawing order and matches from the start of the text, so a short prefix is broad:
// "sprite:sprite1" also takes in sprite129 and sprite1311.
std::vector<std::string> whats(const std::vector<Call>& calls, const std::string& prefix) {
    std::vector<std::string> out;
    for (const Call& c : calls)
        if (c.what.rfind(prefix, 0) == 0) out.push_back(c.what);
    return out;
}

// Compares the whole text, frame number included, so "sprite:sprite131:0" is not satisfied by
// "sprite:sprite1311:0".
bool has(const std::vector<Call>& calls, const std::string& what) {
    return std::any_of(calls.begin(), calls.end(), [&](const Call& c) { return c.what == what; });
}

// Returns the first match as a pointer into the caller's vector, so the vector must be kept in a
// variable while the pointer is used; null when there is no match.
const Call* find_call(const std::vector<Call>& calls, const std::string& what) {
    for (const Call& c : calls)
        if (c.what == what) return &c;
    return nullptr;
}

// Reads the save file from disk, using the key in the settings file, so it shows what was really
// written and not what is in memory. A bad status is reported with EXPECT because gtest's ASSERT
// cannot be used in a function that returns a value; the map is returned regardless.
eng::ProtectedStore::Map read_store(const std::string& dir) {
    std::string secret = eng::Settings::load(std::string(CORVEX_ASSET_DIR) + "/config/settings.ini")
                             .get("save", "key", "");
    auto r = eng::ProtectedStore::read((fs::path(dir) / "gdata.pnm").string(), secret);
    EXPECT_EQ(r.status, eng::ProtectedStore::Status::ok) << r.message;
    return r.map;
}

// ---------------------------------------------------------------- HUD

TEST(Hud, HeartsShowHpOfHpmaxWithLookAndCoins) {
    struct Case {
        int hp, hpmax;
        std::vector<std::string> hearts;
    };
    // Frame 0 is a full heart and frame 1 an empty one, full ones first: hp 2 of hpmax 4 gives 0,
    // 0, 1, 1. No hp gives a row of empty hearts, and equal values leave no empty one.
    const Case cases[] = {
        {2,
         4,
         {"sprite:sprite98:0", "sprite:sprite98:0", "sprite:sprite98:1", "sprite:sprite98:1"}},
        {0, 3, {"sprite:sprite98:1", "sprite:sprite98:1", "sprite:sprite98:1"}},
        {5, 5, std::vector<std::string>(5, "sprite:sprite98:0")},
    };
    for (const Case& c : cases) {
        Level lv;
        set_field(*lv.player, "hp", c.hp);
        set_field(*lv.player, "hpmax", c.hpmax);
        global.coina = 42;
        global.char_num = 3;
        auto calls = lv.gui_frame();
        EXPECT_EQ(whats(calls, "sprite:sprite98:"), c.hearts) << c.hp << " of " << c.hpmax;
        const Call* last = nullptr;
        for (const Call& k : calls)
            if (k.what.rfind("sprite:sprite98:", 0) == 0) last = &k;
        ASSERT_NE(last, nullptr);
        // Hearts start at x = 82 and lie 48 apart, so with hpmax 4 the last one is at 82 + 48 * 3
        // = 226.
        EXPECT_EQ(last->x, 82 + 48 * (c.hpmax - 1));
        // Icon frames count from 0 and char_num from 1, so character 3 shows frame 2.
        EXPECT_TRUE(has(calls, "sprite:spr_char_icon:2"));
        EXPECT_TRUE(has(calls, "sprite:sprite99:0"));
        const Call* count = find_call(calls, "text:X42");
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->x, 126);
        EXPECT_EQ(count->y, 49);
    }
}

TEST(Hud, UpperHudOnlyWhenShownAndNotPausedButOverlaysAlways) {
    struct Case {
        int draw_gui, gamepause, controll;
        bool talking;
        bool upper, boss_bar;
    };
    // The last two rows separate the two results: a talking character hides the boss bar at once,
    // but the hearts, coins and rate button stay until control is taken as well.
    const Case cases[] = {
        {1, 0, 1, false, true, true},    // playing
        {0, 0, 1, false, false, false},  // a dialog took the HUD
        {1, 1, 1, false, false, false},  // paused: the menu draws its own hearts
        {1, 0, 1, true, true, false},    // under a talking character
        {1, 0, 0, true, false, false},   // ... once it has taken control
    };
    const char* overlays[] = {"sprite129",  "sprite1291",  "sprite131",
                              "sprite1311", "sprite13111", "sprite133"};
    for (const Case& c : cases) {
        Level lv;
        if (c.talking) {
            // standing right in front of him, over his talk line
            eng::Instance* talker = lv.tg->create("menu_help", lv.player->x - 8, lv.player->y - 12);
            talker->set_sprite("sprite98");
        }
        // The boss fight gets a step under ordinary flags first; the flags of the case go in just
        // before the captured frame.
        global.c_boss_hp = 1;
        global.boss_hp = 50;
        lv.tg.step();
        global.c_draw_gui = c.draw_gui;
        // The flag is raised by hand and no pause_ is created, so any heart drawn in the paused
        // case could only come from the HUD.
        global.c_gamepause = c.gamepause;
        global.c_controll = c.controll;
        auto calls = lv.gui_frame();
        std::string label = std::to_string(c.draw_gui) + std::to_string(c.gamepause) +
                            std::to_string(c.controll) + (c.talking ? " talking" : "");
        EXPECT_EQ(has(calls, "sprite:sprite98:0"), c.upper) << label;
        EXPECT_EQ(has(calls, "sprite:spr_rate_button:0"), c.upper) << label;
        EXPECT_EQ(has(calls, "text:X0"), c.upper) << label;
        EXPECT_EQ(has(calls, "sprite:sprite207:0"), c.boss_bar) << label;
        // Checked in all five cases, the paused and hidden ones included, since the touch overlays
        // do not follow the flags that hide the upper HUD.
        for (const char* o : overlays)
            EXPECT_TRUE(has(calls, std::string("sprite:") + o + ":0")) << label << " " << o;
        global.c_gamepause = 0;
    }
}

TEST(Hud, HiddenHudDrawsNothingAtAll) {
    Level lv;
    lv.hud->visible = false;
    auto calls = lv.gui_frame();
    // The short prefix covers the touch overlays too, so visible = false goes further than
    // c_draw_gui = 0, which leaves them on screen.
    EXPECT_TRUE(whats(calls, "sprite:sprite1").empty());
    EXPECT_TRUE(whats(calls, "sprite:sprite98").empty());
}

TEST(Hud, OverlayLightsWhileItsKeyIsHeldButNotForThePad) {
    Level lv;
    lv.key(global.Jkey, true);
    // The key is queued down without an up, so it is still held while this frame is drawn; frame 1
    // is the lit overlay, and the neighbouring sprite129 has to stay at frame 0.
    auto held = lv.gui_frame();
    EXPECT_TRUE(has(held, "sprite:sprite131:1"));
    EXPECT_TRUE(has(held, "sprite:sprite129:0"));
    lv.key(global.Jkey, false);
    // the fire button's pad button does not light the touch overlay
    lv.tg->input().queue(eng::InputEvent{eng::InputEvent::Type::pad_connect, 0, 0, 0, 0, "pad"});
    // Makes slot 0, where the pad was just connected, the one the game listens to. The connect has
    // to be queued ahead of the button, because a button from an empty slot is ignored.
    global.game_padnum = 0;
    lv.tg->input().queue(
        eng::InputEvent{eng::InputEvent::Type::pad_down, global.Jkey_GP, 0, 0, 0, ""});
    // The key's up and the pad's down land in this same frame, so an unlit sprite131 shows both
    // that the key let go and that the pad button did not light it again.
    auto pad = lv.gui_frame();
    EXPECT_TRUE(has(pad, "sprite:sprite131:0"));
    EXPECT_FALSE(has(pad, "sprite:sprite131:1"));
}

TEST(Hud, HeadquartersHasNoPauseOverlay) {
    Level lv("room0");
    auto calls = lv.gui_frame();
    // This is also a room where opening the pause menu is refused, so a button for it would do
    // nothing; the other overlays remain.
    EXPECT_FALSE(has(calls, "sprite:sprite133:0"));
    EXPECT_TRUE(has(calls, "sprite:sprite13111:0"));
}

TEST(BossBar, FillIsClampedToTheBarAndNeverNegative) {
    struct Case {
        double hp, max, b, units;
    };
    // The expected units are 64 * hp / max less b, kept within 0 and 64. Half health gives 32;
    // with b at 54 it would be 32 - 54 = -22 and becomes 0; 150 of 100 would be 96 and becomes 64.
    // A maximum of 0 gives 0 and must not be divided by.
    const Case cases[] = {
        {100, 100, 0, 64}, {50, 100, 0, 32}, {100, 100, 64, 0}, {50, 100, 54, 0},
        {0, 100, 0, 0},    {-5, 100, 0, 0},  {150, 100, 0, 64}, {10, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::boss_fill_units(c.hp, c.max, c.b), c.units)
            << c.hp << "/" << c.max << " b " << c.b;
}

TEST(BossBar, FillsInOverSixtyFourStepsAndAFallingValueIsNeverDrawn) {
    Level lv;
    global.boss_hp = 100;
    global.c_boss_hp = 1;
    auto first = lv.gui_frame();
    EXPECT_TRUE(has(first, "sprite:sprite207:0"));
    EXPECT_FALSE(has(first, "sprite:sprite2071:0"));  // empty frame on the first frame
    EXPECT_EQ(lv.hud->boss_hp_max, 100);
    lv.tg.step(10);
    // hits during the fill-in take the health below what has filled so far
    global.boss_hp = 10;
    // Health 10 of 100 is worth 6.4 of the 64 units. The bar has filled for 11 steps before this
    // loop and for 51 after it, so about 13 units are still held back, more than 6.4, and the fill
    // would be negative throughout. The 20 steps after the loop carry it past 64, and the small
    // rest appears.
    for (int i = 0; i < 40; ++i)
        EXPECT_FALSE(has(lv.gui_frame(), "sprite:sprite2071:0")) << "step " << i;
    lv.tg.step(20);
    EXPECT_TRUE(has(lv.gui_frame(), "sprite:sprite2071:0"));
    global.boss_hp = 0;
    EXPECT_FALSE(has(lv.gui_frame(), "sprite:sprite2071:0"));
}

TEST(BossBar, WaitsForTheBossHealthBeforeTakingItsMaximum) {
    Level lv;
    global.boss_hp = 0;
    global.c_boss_hp = 1;
    auto calls = lv.gui_frame();
    EXPECT_TRUE(has(calls, "sprite:sprite207:0"));
    // Health 0 means the boss has not set it yet. Taking it as the maximum would leave the bar
    // empty, because boss_fill_units gives 0 for a maximum of 0; the first health above 0 is taken
    // and then kept.
    EXPECT_EQ(lv.hud->boss_hp_max, 0);
    global.boss_hp = 80;
    lv.tg.step();
    EXPECT_EQ(lv.hud->boss_hp_max, 80);
    global.boss_hp = 200;  // a second fight measures against the first maximum
    lv.tg.step();
    EXPECT_EQ(lv.hud->boss_hp_max, 80);
}

// ---------------------------------------------------------------- pause menu

TEST(Pause, RefusedWhereAPauseMakesNoSense) {
    // With both booth flags false no booth is created at all, so a missing booth and a closed one
    // are tested as separate cases.
    struct Case {
        const char* what;
        const char* room;
        bool body, booth_open, booth_closed;
        bool opens;
    };
    const Case cases[] = {
        {"in a level", "Level_01", false, false, false, true},
        {"booth closed", "Level_01", false, false, true, true},
        {"headquarters", "room0", false, false, false, false},
        {"dead", "Level_01", true, false, false, false},
        {"booth open", "Level_01", false, true, false, false},
    };
    for (const Case& c : cases) {
        Level lv(c.room);
        if (c.body) lv.tg->create("char_die", 0, 0);
        if (c.booth_open || c.booth_closed) {
            eng::Instance* booth = lv.tg->create("tele_port_putton_room", 300, 200);
            set_field(*booth, "active", c.booth_open ? 1 : 0);
        }
        lv.tg.step();
        // Counted before the attempt, because the level may have touch keys of its own; only the
        // difference belongs to the menu.
        std::size_t keys = lv.tg->input().virtual_keys().size();
        pause_* p = lv.open_pause();
        EXPECT_EQ(p != nullptr, c.opens) << c.what;
        // A refused menu must leave the flag down, or the world would freeze with no menu there to
        // release it.
        EXPECT_EQ(global.c_gamepause, c.opens ? 1 : 0) << c.what;
        EXPECT_EQ(lv.tg->input().virtual_keys().size(), keys + (c.opens ? 4 : 0)) << c.what;
    }
}

TEST(Pause, SelectionWrapsBothWays) {
    struct Case {
        int from;
        int key;
        int to;
    };
    // Items run from 0 to 3. Code 68 adds one and 65 takes one away, so 3 goes on to 0 and 0 goes
    // back to 3, while the two middle rows move without wrapping.
    const Case cases[] = {
        {3, 68, 0},
        {0, 65, 3},
        {1, 68, 2},
        {2, 65, 1},
    };
    for (const Case& c : cases) {
        Level lv;
        pause_* p = lv.open_pause();
        ASSERT_NE(p, nullptr);
        p->panel.select = c.from;
        lv.press({c.key});
        EXPECT_EQ(p->panel.select, c.to) << c.from << " key " << c.key;
        EXPECT_EQ(global.c_gamepause, 1);  // moving never acts
    }
}

TEST(Pause, ResumeByKeyKeepsControlResumeByItemHandsItBackLater) {
    struct Case {
        const char* how;
        std::vector<int> keys;
        bool hand_back;
    };
    // The pause key leaves control on and alarm 4 unset at -1. Both ways of choosing the resume
    // item switch control off and set the player's alarm 4 to 15. The confirm row sets no
    // selection, so it also relies on the menu opening with resume selected.
    const Case cases[] = {
        {"pause key", {eng::key::p}, false},
        {"resume code", {key_resume}, true},
        {"confirm on resume", {eng::key::j}, true},
    };
    for (const Case& c : cases) {
        Level lv;
        ASSERT_NE(lv.open_pause(), nullptr);
        lv.tg.step(3);
        // The keys are sent by hand and followed by one step, not through press(), whose second
        // step would let the alarm run on before it is compared with 15.
        for (int k : c.keys) lv.key(k, true);
        lv.tg.step();
        EXPECT_EQ(lv.tg->first<pause_>(), nullptr) << c.how;
        EXPECT_EQ(global.c_gamepause, 0) << c.how;
        EXPECT_TRUE(lv.player->active()) << c.how;
        EXPECT_EQ(global.c_controll, c.hand_back ? 0 : 1) << c.how;
        EXPECT_EQ(lv.player->alarm[4], c.hand_back ? 15 : -1) << c.how;
    }
}

TEST(Pause, TouchKeysGoWithTheMenu) {
    Level lv;
    std::size_t keys = lv.tg->input().virtual_keys().size();
    ASSERT_NE(lv.open_pause(), nullptr);
    EXPECT_EQ(lv.tg->input().virtual_keys().size(), keys + 4);
    lv.press({eng::key::p});
    EXPECT_EQ(lv.tg->input().virtual_keys().size(), keys);
    // Opens a second time to close by the other route: the pause key and the resume item must each
    // take the four touch keys away, or they would pile up and go on answering touches during
    // play.
    ASSERT_NE(lv.open_pause(), nullptr);
    lv.press({key_resume});
    EXPECT_EQ(lv.tg->input().virtual_keys().size(), keys);
}

TEST(Pause, TwoItemsInOneFrameActOnce) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        int select;
        bool open, left, sfx_flipped, music_flipped;
    };
    // Precedence shows in the pairs: resume beats exit, sound beats music, music beats exit, and a
    // direct code beats the confirm key even with exit selected. "left" means that the room became
    // the title, "cover".
    const Case cases[] = {
        {"resume and exit", {key_resume, key_exit}, 0, false, false, false, false},
        {"sound and music", {key_sfx, key_music}, 0, true, false, true, false},
        {"music and exit", {key_music, key_exit}, 0, true, false, false, true},
        {"sound and confirm on exit", {key_sfx, eng::key::j}, 3, true, false, true, false},
    };
    for (const Case& c : cases) {
        Level lv;
        pause_* p = lv.open_pause();
        ASSERT_NE(p, nullptr);
        p->panel.select = c.select;
        int sfx = global.sfx, music = global.music;
        for (int k : c.keys) lv.key(k, true);
        // Steps twice with the keys still held, so a second action that was merely put off to the
        // next frame would be caught too.
        lv.tg.step(2);
        EXPECT_EQ(lv.tg->first<pause_>() != nullptr, c.open) << c.what;
        EXPECT_EQ(lv.tg->room_name() == "cover", c.left) << c.what;
        EXPECT_EQ(global.sfx != sfx, c.sfx_flipped) << c.what;
        EXPECT_EQ(global.music != music, c.music_flipped) << c.what;
    }
}

TEST(Pause, ExitGoesToTheTitleWithThePauseFlagUp) {
    Level lv;
    ASSERT_NE(lv.open_pause(), nullptr);
    lv.key(key_exit, true);
    lv.tg.step();
    EXPECT_EQ(lv.tg->room_name(), "cover");
    // Both resume routes put the flag back to 0, but exit does not, so code that runs on the title
    // screen cannot take a raised flag to mean that a menu is open.
    EXPECT_EQ(global.c_gamepause, 1);
}

TEST(Pause, SwitchesAreSavedAtOnce) {
    Level lv;
    ASSERT_NE(lv.open_pause(), nullptr);
    ASSERT_EQ(global.sfx, 1);
    ASSERT_EQ(global.music, 1);
    lv.press({key_sfx});
    EXPECT_EQ(global.sfx, 0);
    // The store is read while the menu is still open, which shows that the switch itself writes it
    // and not the closing of the menu.
    EXPECT_EQ(read_store(lv.tg.data_dir())["sfx"], 0);
    // Three separate presses take music from 1 to 0, to 1 and to 0 again. An odd count ends on a
    // changed value, and the later check of sfx shows that saving music keeps the sound setting
    // stored before.
    lv.press({key_music});
    lv.press({key_music});
    lv.press({key_music});
    EXPECT_EQ(global.music, 0);
    auto stored = read_store(lv.tg.data_dir());
    EXPECT_EQ(stored["music"], 0);
    EXPECT_EQ(stored["sfx"], 0);
    EXPECT_NE(lv.tg->first<pause_>(), nullptr);  // the switches keep the menu open
}

TEST(Pause, FreezesTheWorldUntilResumed) {
    Level lv;
    // The cast holds because add_if_missing registers frozen_walker under this name without a
    // condition.
    auto* walker = static_cast<frozen_walker*>(lv.tg->create("frozen_walker", 50, 50));
    lv.tg.step(2);
    ASSERT_TRUE(walker->active());
    walker->alarm[0] = 5;
    ASSERT_NE(lv.open_pause(), nullptr);
    double x = walker->x;
    // Thirty steps are far more than the 5 left on the alarm, so a clock that kept running during
    // the pause would have rung by now.
    lv.tg.step(30);
    EXPECT_FALSE(walker->active());
    EXPECT_FALSE(lv.player->active());
    EXPECT_EQ(walker->x, x);
    EXPECT_EQ(walker->rings, 0);  // its alarm waits with it
    lv.press({eng::key::p});
    EXPECT_TRUE(walker->active());
    EXPECT_TRUE(lv.player->active());
    EXPECT_GT(walker->x, x);
    // Together with the two steps of the press these cover the 5 that were left, and the alarm
    // rings exactly once.
    lv.tg.step(5);
    EXPECT_EQ(walker->rings, 1);
}

TEST(Pause, MenuShowsTheHeartsOfTheMomentItOpened) {
    Level lv;
    set_field(*lv.player, "hp", 2);
    set_field(*lv.player, "hpmax", 3);
    ASSERT_NE(lv.open_pause(), nullptr);
    // Changes the health behind the open menu. The hearts must still read 2 of 3, and there must
    // be three of them, not six, because the HUD's own row is hidden during a pause.
    set_field(*lv.player, "hp", 1);
    auto calls = lv.gui_frame();
    EXPECT_EQ(
        whats(calls, "sprite:sprite98:"),
        (std::vector<std::string>{"sprite:sprite98:0", "sprite:sprite98:0", "sprite:sprite98:1"}));
    EXPECT_TRUE(has(calls, "text:GAME PAUSED"));
    for (const char* icon : {"spr_pause", "spr_sfx", "spr_music", "spr_exit"})
        EXPECT_TRUE(has(calls, std::string("sprite:") + icon + ":0")) << icon;
    // Unlike the hearts, the switch icons are read anew as they are drawn, so music turned off
    // shows frame 1 in the next frame.
    global.music = 0;
    EXPECT_TRUE(has(lv.gui_frame(), "sprite:spr_music:1"));
}

TEST(Pause, PanelMovesDownOnTallViews) {
    struct Case {
        int heigh;
        double y1, title_y;
    };
    // The title keeps 40 above the panel's top in both rows: 160 - 120 and 240 - 200.
    const Case cases[] = {{160, 160, 120}, {200, 240, 200}};
    for (const Case& c : cases) {
        Level lv("Level_01", c.heigh);
        ASSERT_EQ(global.heigh, c.heigh);
        std::size_t before = lv.tg->input().virtual_keys().size();
        ASSERT_NE(lv.open_pause(), nullptr);
        auto calls = lv.gui_frame();
        // Other rectangles may be drawn in the same frame; the panel's is picked out by its left
        // edge at x = 300.
        auto box = std::find_if(calls.begin(), calls.end(),
                                [](const Call& k) { return k.what == "rect" && k.x == 300; });
        ASSERT_NE(box, calls.end()) << c.heigh;
        EXPECT_EQ(box->y, c.y1) << c.heigh;
        const Call* title = find_call(calls, "text:GAME PAUSED");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->x, 350);
        EXPECT_EQ(title->y, c.title_y);
        const Call* exit = find_call(calls, "sprite:spr_exit:0");
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->x, 512);
        EXPECT_EQ(exit->y, c.y1 + 12);
        const auto& keys = lv.tg->input().virtual_keys();
        ASSERT_EQ(keys.size(), before + 4);
        // Relies on exit being the last of the four touch keys the menu adds, so adding another
        // key after it would break this test.
        const auto& exit_key = keys.back();
        EXPECT_EQ(exit_key.code, key_exit);
        // The touch area has to start where the icon is drawn, at x 512 and 12 below the panel's
        // top (172 or 252), so that a finger on the icon hits it when the panel moves.
        EXPECT_EQ(exit_key.x1, 512);
        EXPECT_EQ(exit_key.y1, c.y1 + 12);
        EXPECT_EQ(exit_key.x2 - exit_key.x1, 48);
    }
}

}  // namespace
