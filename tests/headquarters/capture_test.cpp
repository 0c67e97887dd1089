// The capture screens: a press on the pad in use is bound to the screen's action 41
// steps later, unless another action has the button; the menu shows it at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/settings.h"
#include "game/headquarters/gamepad/pad_buttons.h"
#include "game/startup/save_store.h"
#include "pad_support.h"

namespace {

using game::pad::Action;
using pad_test::PadSetup;

// The cases below rest on the default bindings: turn left padl, turn right padl + 1, jump face2,
// attack face1 and drop bomb 32772.
constexpr int face1 = 32769, face2 = 32770, face3 = 32771, lshoulder = 32773, rshoulder = 32774,
              ltrigger = 32775, select_button = 32777, padl = 32783;

/** Each menu row opens the capture screen of its action (rows 1 to 6). */
int row_of(Action a) {
    // Relies on the Action values starting at 0 and following the order of the menu rows;
    // reordering either one would open the wrong screen.
    return static_cast<int>(a) + 1;
}

/** The six bindings agree in the globals, the store and the file on disk. */
void expect_bindings_saved(PadSetup& s) {
    // A second store is loaded from the file with the key from the settings, so the check sees
    // what was really written and not the store in memory. Messages from loading are dropped; a
    // bad load shows up as wrong values.
    game::SaveStore disk;
    disk.load(s.tg.data_dir() + "/gdata.pnm", s.tg->settings().get("save", "key", ""),
              [](const std::string&) {});
    // Each binding names its global through a member pointer, so this loop needs no change when
    // the table grows.
    for (const game::pad::Binding& b : game::pad::bindings) {
        SCOPED_TRACE(b.menu_label);
        EXPECT_EQ(game::save_store().get_int(b.key), global.*b.global);
        EXPECT_EQ(disk.get_int(b.key), global.*b.global);
    }
}

TEST(Capture, OnePressIsBound41StepsLaterAndTheMenuShowsIt) {
    PadSetup s;
    s.plug(0, "Test Pad");
    s.open_row(row_of(Action::turn_right));
    ASSERT_NE(s.capture(), nullptr);
    EXPECT_EQ(s.capture()->action(), Action::turn_right);
    s.tg.step();
    s.pad_tap(0, rshoulder);  // the press is read in this step
    EXPECT_EQ(s.capture()->GP_button_press_string, "gp_shoulderr");
    // The press has been read, so these are steps 1 to 40 of the window. The old binding must hold
    // through all of them, and the next single step is the one that changes it.
    s.tg.step(40);
    EXPECT_EQ(global.Dkey_GP, padl + 1) << "still the default until the window ends";
    ASSERT_NE(s.capture(), nullptr);
    s.tg.step();  // the 41st step after the press
    EXPECT_EQ(global.Dkey_GP, rshoulder);
    EXPECT_EQ(game::save_store().get_int(game::save_key::Dkey_GP), rshoulder);
    // The capture screen is gone in the very step that binds, and the menu is awake again with the
    // new name in its row.
    EXPECT_EQ(s.capture(), nullptr);
    ASSERT_NE(s.menu(), nullptr);
    EXPECT_TRUE(PadSetup::awake(s.menu()));
    EXPECT_TRUE(s.shows("> Turn Right: gp_shoulderr"));
    EXPECT_EQ(s.errors(), 0);
}

TEST(Capture, TheLastPressOfTheWindowIsBoundUnlessAnotherActionHasIt) {
    struct Press {
        int after;  // steps from the previous press (0 for the first)
        int code;
    };
    struct Case {
        const char* name;
        Action screen;
        std::vector<Press> presses;
        int bound;  // the screen's binding afterwards
        int errors;
    };
    // A conflict is judged on the last recorded press when the window ends. With padl and then
    // select_button on the Attack screen, the button taken by turn left is forgotten and no error
    // sounds; with padl alone, Attack keeps face1 and one error sounds.
    const Case cases[] = {
        {"a second press in the window replaces the first",
         Action::jump,
         {{0, face3}, {10, lshoulder}},
         lshoulder,
         0},
        {"a press in the step right after the first is not read",
         Action::jump,
         {{0, face3}, {1, lshoulder}},
         face3,
         0},
        {"a taken button, then a free one: the free one, no refusal",
         Action::attack,
         {{0, padl}, {5, select_button}},
         select_button,
         0},
        {"only a taken button: refused, nothing changes", Action::attack, {{0, padl}}, face1, 1},
        {"its own button again is accepted", Action::attack, {{0, face1}}, face1, 0},
        {"the pad's back button on the Jump screen", Action::jump, {{0, face2}}, face2, 0},
        {"the pad's back button elsewhere, while Jump has it",
         Action::drop_bomb,
         {{0, face2}},
         32772,
         1},
        {"a trigger", Action::pause, {{0, ltrigger}}, ltrigger, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PadSetup s;
        s.plug(0, "Test Pad");
        s.open_row(row_of(c.screen));
        ASSERT_NE(s.capture(), nullptr);
        const int errors_before = s.errors();
        for (const Press& p : c.presses) {
            // The tap itself takes the last step of the gap: for 10 steps, 9 pass here and the
            // press falls in the tenth. A gap of 1 goes straight to the tap.
            if (p.after > 1) s.tg.step(p.after - 1);
            s.pad_tap(0, p.code);
        }
        // Longer than 41 steps even when counted from the last press, so the outcome is settled in
        // each case.
        s.tg.step(60);  // the window is over
        EXPECT_EQ(s.capture(), nullptr) << "the screen closes bound or refused";
        EXPECT_EQ(game::pad::bound(c.screen), c.bound);
        EXPECT_EQ(s.errors() - errors_before, c.errors);
        // Checked after refusals too, since a refused button must not have reached the store or
        // the file.
        expect_bindings_saved(s);
        ASSERT_NE(s.menu(), nullptr);
        EXPECT_TRUE(PadSetup::awake(s.menu())) << "the gamepad menu is back";
    }
}

TEST(Capture, TheKeyboardBackKeyCancelsOnlyUntilTheWindowRuns) {
    {
        SCOPED_TRACE("before any press");
        PadSetup s;
        s.plug(0, "Test Pad");
        s.open_row(row_of(Action::turn_left));
        s.tg.step(3);
        // Taken after the screen is open, so the difference below is the click of the cancel
        // alone.
        const int clicks = s.clicks();
        s.key_tap(global.Kkey);
        EXPECT_EQ(s.capture(), nullptr);
        EXPECT_EQ(s.clicks(), clicks + 1);
        EXPECT_EQ(global.Akey_GP, padl);
        ASSERT_NE(s.menu(), nullptr);
        EXPECT_TRUE(PadSetup::awake(s.menu()));
    }
    {
        SCOPED_TRACE("once the window runs");
        PadSetup s;
        s.plug(0, "Test Pad");
        s.open_row(row_of(Action::turn_left));
        s.pad_tap(0, lshoulder);
        s.tg.step(3);
        s.key_tap(global.Kkey);
        EXPECT_NE(s.capture(), nullptr) << "the back key does not cancel the window";
        // With the 3 steps before the key this is already 43, enough to pass the 41st step and see
        // the binding made despite the back key.
        s.tg.step(40);
        EXPECT_EQ(global.Akey_GP, lshoulder);
    }
    {
        SCOPED_TRACE("the pad's back button never cancels");
        PadSetup s;
        s.plug(0, "Test Pad");
        s.open_row(row_of(Action::turn_left));
        s.tg.step(2);
        // The pad's back button is a button like the others here: it is recorded as face2. The
        // check comes before the window ends, when Jump's claim to it would count.
        s.pad_tap(0, global.Kkey_GP);
        EXPECT_NE(s.capture(), nullptr);
        EXPECT_EQ(s.capture()->GP_button_press, face2);
    }
}

TEST(Capture, WithoutAPadNothingIsRecordedAndItSaysSo) {
    PadSetup s;
    s.open_row(row_of(Action::jump));
    ASSERT_NE(s.capture(), nullptr);
    // No pad is plugged in, so waiting longer than a whole window must neither start a recording
    // nor close the screen.
    s.tg.step(60);
    s.pad_tap(0, face3);  // a pad that was never plugged in
    EXPECT_TRUE(s.shows("GamePad not detected!"));
    s.tg.step(60);
    ASSERT_NE(s.capture(), nullptr) << "only the keyboard's back key leaves";
    // A single blank stands for nothing recorded, and -99 in game_padnum for no pad in use.
    EXPECT_EQ(s.capture()->GP_button_press_string, " ");
    EXPECT_EQ(global.game_padnum, -99);
}

TEST(Capture, ShowsItsLabelAndTheRecordedName) {
    struct Case {
        Action action;
        const char* label;
    };
    const Case cases[] = {
        {Action::turn_left, " Turn left:"}, {Action::turn_right, " Turn right:"},
        {Action::jump, " Jump:"},           {Action::attack, " Attack:"},
        {Action::drop_bomb, " Drop Bomb:"}, {Action::pause, " Pause:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PadSetup s;
        s.plug(0, "Test Pad");
        s.open_row(row_of(c.action));
        s.tg.step(45);  // "Press button on your GamePad to setup..." typed
        EXPECT_TRUE(s.shows(c.label));
        // The name has to appear right after the press, while the window is still running and
        // before anything is bound.
        s.pad_tap(0, lshoulder);
        EXPECT_TRUE(s.shows("gp_shoulderl"));
    }
}

}  // namespace
