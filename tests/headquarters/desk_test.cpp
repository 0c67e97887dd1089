// The help desk and its sub-dialogs, played through the real soldier.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/headquarters/desk/desk_dialogs.h"
#include "game/headquarters/desk/menu_help1.h"
#include "game/headquarters/desk/object336.h"
#include "game/startup/coins.h"
#include "support/temp_folder.h"
#include "visit.h"

namespace {

using hq_test::Visit;

constexpr const char* desk = "menu_help1";

/** At the desk with its message typed out. */
struct AtDesk : Visit {
    // The desk is opened and its message typed out in the constructor, so a test can send keys at
    // once.
    explicit AtDesk(const Options& o = Options{}) : Visit({desk}, o) { open_and_wait(); }
    menu_help* desk_dialog() { return member(desk); }
    /** Moves the cursor from Recruit to the entry and confirms it. */
    void choose(int entry) {
        // Counts from entry 0, so call it while the cursor is still on Recruit. The moves click as
        // well; mark comes after them so that clicks() then starts with the confirm.
        for (int k = 0; k < entry; ++k) right();
        mark();
        confirm();
    }
};

// ---------------------------------------------------------------- the desk's rows

TEST(HelpDesk, EachEntryShowsItsLabelAtItsPlace) {
    struct Case {
        int entry;
        const char* selected;
        const char* unselected;
        double x, y;
    };
    // The blanks in front belong to the labels: Recruit has one when unselected, the other entries
    // two.
    const Case cases[] = {
        {menu_help1::recruit, "> Corvex Recruit", " Corvex Recruit", 40, 80},
        {menu_help1::gamepad_config, "> Gamepad Config", "  Gamepad Config", 220, 80},
        {menu_help1::game_setting, "> Game setting", "  Game setting", 420, 80},
        {menu_help1::rate_app, "> Rate app", "  Rate app", 620, 80},
        {menu_help1::game_credits, "> Game Credits", "  Game Credits", 220, 110},
        {menu_help1::level_reset, "> Level Reset", "  Level Reset", 620, 110},
    };
    AtDesk v;
    ASSERT_TRUE(v.showed("Welcome to Corvex Headquarter! How can i help you?"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        // The cursor is set directly, which keeps this test of labels and places independent of
        // the key handling.
        v.desk_dialog()->select = c.entry;
        Visit::Shown on = v.shown(c.selected);
        EXPECT_TRUE(on.found);
        EXPECT_EQ(on.x, c.x);
        EXPECT_EQ(on.y, c.y);
        EXPECT_FALSE(v.showed(c.unselected));
        // and unselected once the cursor is elsewhere
        v.desk_dialog()->select = (c.entry + 1) % 6;
        Visit::Shown off = v.shown(c.unselected);
        EXPECT_TRUE(off.found);
        EXPECT_EQ(off.x, c.x);
        EXPECT_EQ(off.y, c.y);
    }
}

TEST(HelpDesk, MovesWrapBothWaysAndEachClicks) {
    struct Case {
        const char* what;
        std::vector<int> moves;  // +1 right, -1 left
        int select;
    };
    // The six entries are numbered 0 to 5, so one step left from 0 gives 5, and one step right
    // from 5 gives 0 again.
    const Case cases[] = {
        {"left from Recruit wraps to Level Reset", {-1}, 5},
        {"six rights come round to Recruit", {1, 1, 1, 1, 1, 1}, 0},
        {"right past Level Reset wraps to Recruit", {-1, 1}, 0},
        {"two rights reach Game setting", {1, 1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AtDesk v;
        for (int m : c.moves) m > 0 ? v.right() : v.left();
        EXPECT_EQ(v.desk_dialog()->select, c.select);
        // A wrapping move clicks like any other, so the clicks equal the number of moves.
        EXPECT_EQ(v.clicks(), static_cast<int>(c.moves.size()));
    }
}

TEST(HelpDesk, EachEntryOpensItsDialogInTheDesksPlace) {
    struct Case {
        int entry;
        const char* sub;
    };
    // Rate app is left out because it opens a web page and no dialog; it has its own test below.
    const Case cases[] = {
        {menu_help1::recruit, "menu_help_corvex_signup"},
        {menu_help1::gamepad_config, "menu_help_gamepad"},
        {menu_help1::game_setting, "menu_help_game_setting"},
        {menu_help1::game_credits, "menu_help_game_credit"},
        {menu_help1::level_reset, "menu_help_level_reset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub);
        AtDesk v;
        menu_help* d = v.desk_dialog();
        // Mirrored on purpose: an unusual value shows that the sub-dialog takes the desk's facing
        // and not a default.
        d->image_xscale = -1;
        v.choose(c.entry);
        EXPECT_EQ(v.clicks(), 1);
        menu_help* sub = v.member(c.sub);
        ASSERT_NE(sub, nullptr);
        EXPECT_EQ(sub->active, 1);
        EXPECT_EQ(sub->x, d->x);
        EXPECT_EQ(sub->depth, d->depth);
        EXPECT_EQ(sub->image_xscale, -1);
        // the desk itself is suspended, and the sub-dialog shows it meanwhile
        EXPECT_FALSE(d->eng::Instance::active());
        ASSERT_NE(sub->sprite, nullptr);
        // The sub-dialog borrows the desk's sprite, which keeps the desk visible while the desk
        // itself is suspended.
        EXPECT_EQ(sub->sprite, d->sprite);
        EXPECT_EQ(global.c_controll, 0);
        // back returns to the desk, typed at once, with the entry still selected
        v.mark();
        v.back();
        EXPECT_EQ(v.member(c.sub), nullptr);
        // The call is qualified because the dialogs have a field named `active`, which hides the
        // engine's function. The field tells whether the dialog is open, the function whether the
        // instance takes part in the game. The same desk object wakes up, so `d` stays valid.
        EXPECT_TRUE(d->eng::Instance::active());
        EXPECT_EQ(d->select, c.entry);
        EXPECT_EQ(v.clicks(), 1);
        // Looked for without wait_typed, which shows that the message is not typed a second time.
        EXPECT_TRUE(v.showed("Press (B) to exit"));
        EXPECT_EQ(global.c_controll, 0);
    }
}

TEST(HelpDesk, RateAppOpensTheStorePageOfTheSystemAndStaysOpen) {
    struct Case {
        eng::System system;
        const char* page;
    };
    // Windows and Android share one page, while iOS has its own.
    const Case cases[] = {
        {eng::System::windows, "https://store.corvex.invalid/corvex"},
        {eng::System::android, "https://store.corvex.invalid/corvex"},
        {eng::System::ios, "https://store.corvex.invalid/corvex-ios"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Visit::Options o;
        o.system = c.system;
        AtDesk v(o);
        v.choose(menu_help1::rate_app);
        // Comparing the whole list also rules out a page opened twice.
        EXPECT_EQ(v.links(), std::vector<std::string>{c.page});
        EXPECT_EQ(v.clicks(), 1);
        menu_help* d = v.desk_dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->active, 1);
        EXPECT_EQ(d->select, menu_help1::rate_app);
        EXPECT_TRUE(d->eng::Instance::active());
    }
}

TEST(HelpDesk, BackClosesTheDeskAndGivesControlBack) {
    AtDesk v;
    v.back();
    menu_help* d = v.desk_dialog();
    ASSERT_NE(d, nullptr);
    // The dialog is closed at once, but control is checked only after 16 more frames.
    EXPECT_EQ(d->active, 0);
    EXPECT_EQ(v.clicks(), 1);
    v.tg.step(16);
    EXPECT_EQ(global.c_controll, 1);
}

// ---------------------------------------------------------------- recruit and credits

TEST(Recruit, WelcomesAndCloses) {
    AtDesk v;
    v.choose(menu_help1::recruit);
    // The text is matched as a whole, so it must be fully typed first.
    v.wait_typed();
    EXPECT_TRUE(
        v.showed(" Congratulations you are now a member of Corvex! \n Go out there and make a "
                 "difference. "));
    v.back();
    EXPECT_EQ(v.member("menu_help_corvex_signup"), nullptr);
}

TEST(Credits, ShowTheMakerAndOpenEitherPage) {
    AtDesk v;
    v.choose(menu_help1::game_credits);
    v.wait_typed();
    auto* credit = v.member_as<menu_help_game_credit>("menu_help_game_credit");
    ASSERT_NE(credit, nullptr);
    // The title stands between two runs of 30 dashes.
    const std::string dashes(30, '-');
    bool text = false;
    v.tg.renderer().clear_calls();
    v.tg.step();
    for (const auto& c : v.tg.renderer().calls()) {
        const std::string t = c.what;
        // rfind with position 0 tests for a prefix. Only the start and a later part of the text
        // are compared, which leaves the words after \"Music by\" free to change.
        if (t.rfind("text:" + dashes + "Game Credit" + dashes + " \nMusic by ", 0) == 0 &&
            t.find(" \nPrograming & Graphics: Pellwick \n If you want more stuff like this, find "
                   "me on") != std::string::npos)
            text = true;
    }
    EXPECT_TRUE(text);
    // the labels are the addresses without their scheme
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const std::string url = credit->page[row];
        ASSERT_EQ(url.rfind("https://", 0), 0u);
        const std::string label = url.substr(8);
        // Set directly for the label checks. The loop ends with the cursor on row 1, and the key
        // presses below start from there.
        credit->select = row;
        Visit::Shown on = v.shown("> " + label);
        EXPECT_TRUE(on.found);
        EXPECT_EQ(on.x, row == 0 ? 60 : 420);
        EXPECT_EQ(on.y, 150);
        EXPECT_TRUE(v.showed(" " + credit->page[1 - row].substr(8)));
    }
    v.mark();
    v.left();  // from row 1 wraps to row 0
    EXPECT_EQ(credit->select, 0);
    v.confirm();
    v.right();
    v.confirm();
    EXPECT_EQ(v.links(), (std::vector<std::string>{credit->page[0], credit->page[1]}));
    // Two moves and two confirms, one click for each.
    EXPECT_EQ(v.clicks(), 4);
    EXPECT_EQ(credit->active, 1);  // stays open
    EXPECT_EQ(credit->select, 1);
}

// ---------------------------------------------------------------- settings

struct SettingCase {
    const char* what;
    int entry;
    int before;
    int after;
    int clicks;  // heard: both clicks, only while the effects are on before the flip
    const char* key;
};

// Returns a reference, so the same call serves to set the switch before the flip and to read it
// afterwards. Any entry other than sfx and music means water_shadow.
int& switch_of(int entry) {
    return entry == menu_help_game_setting::sfx     ? global.sfx
           : entry == menu_help_game_setting::music ? global.music
                                                    : global.water_shadow;
}

TEST(GameSetting, EachSwitchFlipsSavesAtOnceAndClicksOnlyWithSoundOn) {
    // A flip gives 0 for exactly 1 and 1 for anything else, so 7 becomes 1. Both clicks come
    // before the flip: turning sfx from 1 to 0 is heard twice, and turning it from 0 to 1 is
    // silent.
    const SettingCase cases[] = {
        {"sound off: two clicks", menu_help_game_setting::sfx, 1, 0, 2, "sfx"},
        {"sound on: silent", menu_help_game_setting::sfx, 0, 1, 0, "sfx"},
        {"music off", menu_help_game_setting::music, 1, 0, 2, "music"},
        {"music on", menu_help_game_setting::music, 0, 1, 2, "music"},
        {"reflection off", menu_help_game_setting::water_shadow, 1, 0, 2, "water_shadow"},
        {"reflection on", menu_help_game_setting::water_shadow, 0, 1, 2, "water_shadow"},
        {"an odd value becomes 1", menu_help_game_setting::music, 7, 1, 2, "music"},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared outside the inner block so that the folder outlives the first game and the
        // second can read the same files.
        test::TempFolder data;
        {
            Visit::Options o;
            o.data_dir = data.str();
            AtDesk v(o);
            v.choose(menu_help1::game_setting);
            v.wait_typed();
            auto* setting = v.member("menu_help_game_setting");
            ASSERT_NE(setting, nullptr);
            for (int k = 0; k < c.entry; ++k) v.right();
            // Set once the cursor is in place, so that the confirm is the first thing to act on
            // this value.
            switch_of(c.entry) = c.before;
            v.mark();
            v.confirm();
            EXPECT_EQ(switch_of(c.entry), c.after);
            EXPECT_EQ(v.clicks(), c.clicks);
            EXPECT_EQ(setting->active, 1);  // the dialog stays
            EXPECT_EQ(setting->select, c.entry);
        }
        // already in the file: a new run reads it back without the dialog ever closing
        test::TestGame next(test::TestGame::Real{eng::System::windows, 1920, 1080, data.str(), {}});
        next.empty_room();
        // The default of -1 tells an entry that was not written from a switch saved as 0.
        EXPECT_EQ(game::save_store().get(c.key, -1), c.after);
    }
}

TEST(GameSetting, RowsShowEachSwitchState) {
    struct Case {
        int sfx, music, water;
        std::vector<std::string> labels;  // with the cursor on the first row
    };
    // Only the value 1 reads as On; 2 and -1 both show Off.
    const Case cases[] = {
        {1, 1, 1, {"> SFX: On ", " Music: On", " Water Reflection Effect: On"}},
        {0, 0, 0, {"> SFX: Off ", " Music: Off", " Water Reflection Effect: Off"}},
        {2, -1, 1, {"> SFX: Off ", " Music: Off", " Water Reflection Effect: On"}},
    };
    for (const Case& c : cases) {
        AtDesk v;
        v.choose(menu_help1::game_setting);
        v.wait_typed();
        ASSERT_TRUE(v.showed("Game setting"));
        // Changed while the dialog is open: the labels have to follow the globals as they are when
        // drawn, not as they were on opening.
        global.sfx = c.sfx;
        global.music = c.music;
        global.water_shadow = c.water;
        for (std::size_t row = 0; row < c.labels.size(); ++row) {
            SCOPED_TRACE(c.labels[row]);
            Visit::Shown s = v.shown(c.labels[row]);
            EXPECT_TRUE(s.found);
            EXPECT_EQ(s.x, 50);
            // Rows are 30 pixels apart, at 80, 110 and 140.
            EXPECT_EQ(s.y, 80 + 30 * static_cast<double>(row));
        }
    }
    // the cursor on a lower row ends its label with a blank and begins the first with one
    AtDesk v;
    v.choose(menu_help1::game_setting);
    v.wait_typed();
    v.right();
    v.right();
    EXPECT_TRUE(v.showed("> Water Reflection Effect: On "));
    EXPECT_TRUE(v.showed(" SFX: On"));
}

// ---------------------------------------------------------------- level reset

TEST(LevelReset, NoChangesNothingAndStaysOpen) {
    AtDesk v;
    // A value other than the 5 that a reset writes, so an unwanted reset would be noticed.
    v.store().set(game::save_key::Save_Room, 20);
    v.choose(menu_help1::level_reset);
    v.wait_typed();
    EXPECT_TRUE(
        v.showed("Reset your checkpoint to Level_0. This process cannot be undone!\n Do "
                 "you want to continue?"));
    // The cursor starts on No, so confirming straight away is harmless. The selected label ends
    // with a blank, and the unselected Yes has none on either side.
    Visit::Shown no = v.shown("> No ");
    EXPECT_TRUE(no.found);
    EXPECT_EQ(no.x, 320);
    EXPECT_EQ(no.y, 110);
    Visit::Shown yes = v.shown("Yes");
    EXPECT_TRUE(yes.found);
    EXPECT_EQ(yes.x, 520);
    v.mark();
    v.confirm();
    EXPECT_EQ(v.clicks(), 2);
    EXPECT_EQ(v.store().get("Save_Room", -1), 20);
    ASSERT_NE(v.member("menu_help_level_reset"), nullptr);
    EXPECT_EQ(v.member("menu_help_level_reset")->active, 1);
    EXPECT_EQ(v.member("menu_help_level_reset1"), nullptr);
}

TEST(LevelReset, YesGoesBackToTheFirstLevelAndKeepsEverythingElse) {
    test::TempFolder data;
    {
        Visit::Options o;
        o.data_dir = data.str();
        AtDesk v(o);
        game::SaveStore& s = v.store();
        s.set(game::save_key::Save_Room, 20);
        // The coins go through their globals and coins_store, which puts both into the store; the
        // other entries are set directly.
        global.coina = 240;
        global.coinb = 30;
        game::coins_store(s);
        s.set(game::save_key::hp, 3);
        s.set(game::save_key::shop_gun7, 1);
        s.set(game::save_key::gift_nump, 2);
        // Written to the file before the reset, so the second game can show that these entries
        // came through it.
        s.save();
        menu_help* d = v.desk_dialog();
        v.choose(menu_help1::level_reset);
        v.wait_typed();
        menu_help* ask = v.member("menu_help_level_reset");
        // Given to the question alone, to see that the closing message takes its facing from the
        // dialog it replaces.
        ask->image_xscale = -1;
        v.left();  // wraps from No to Yes
        ASSERT_TRUE(v.showed("> Yes "));
        v.mark();
        v.confirm();
        EXPECT_EQ(v.clicks(), 2);
        // The reset replaces 20 with 5 in the store as soon as Yes is confirmed, before the
        // closing message is dismissed.
        EXPECT_EQ(s.get("Save_Room", -1), 5);
        // The question makes way for the message instead of waiting beneath it, so a single back
        // leads to the desk.
        EXPECT_EQ(v.member("menu_help_level_reset"), nullptr);
        menu_help* done = v.member("menu_help_level_reset1");
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->image_xscale, -1);
        EXPECT_FALSE(d->eng::Instance::active());  // the desk waits on
        v.wait_typed();
        EXPECT_TRUE(v.showed("Reset level completed!"));
        // no rows, yet left and right click
        v.mark();
        v.left();
        v.right();
        EXPECT_EQ(v.clicks(), 2);
        v.back();
        EXPECT_EQ(v.member("menu_help_level_reset1"), nullptr);
        EXPECT_TRUE(d->eng::Instance::active());
        EXPECT_EQ(d->select, menu_help1::level_reset);
    }
    // the file holds it; nothing else moved
    test::TestGame next(test::TestGame::Real{eng::System::windows, 1920, 1080, data.str(), {}});
    // The second game loads its store from the same folder, so the values below come from the
    // file.
    next.empty_room();
    const game::SaveStore& s = game::save_store();
    EXPECT_EQ(s.get("Save_Room", -1), 5);
    EXPECT_EQ(s.get("coina", -1), 240);
    EXPECT_EQ(s.get("coinb", -1), 30);
    EXPECT_EQ(s.get("hp", -1), 3);
    EXPECT_EQ(s.get("shop_gun7", -1), 1);
    EXPECT_EQ(s.get("gift_nump", -1), 2);
}

// ---------------------------------------------------------------- the room prop

TEST(RoomProp, StandsBehindThePlayerShowingItsLook) {
    test::TestGame tg(test::TestGame::Real{});
    tg.load_room(test::tiny_room_json(
        320, 160,
        R"([{"id":1,"type":"object336","x":100,"y":96,"properties":[{"name":"look","type":"int","value":3}]}])"));
    // Two frames let the prop take up its properties before it is looked at.
    tg.step(2);
    auto* prop = tg->first<object336>();
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->depth, 300);
    // The room's `look` property is used as the frame number unchanged, so look 3 shows frame 3.
    EXPECT_EQ(prop->frame(), 3);
}

}  // namespace
