// The gamepad menu and its device list, with pads plugged in as SDL sees them
// (virtual joysticks) or through the input layer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/headquarters/gamepad/pad_buttons.h"
#include "pad_support.h"
#include "platform/sdl_input.h"

namespace {

using pad_test::PadSetup;

constexpr int device_typed = 25;  // "Select your GamePad:" is typed by then

/** SDL's virtual joysticks stand in for controllers plugged into the machine. */
class VirtualPads {
public:
    // Failure is stored, not reported, so that a test can skip itself on a machine where SDL's
    // controller support does not start.
    VirtualPads() { ok = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }
    ~VirtualPads() {
        // Runs from the last index down, because detaching a joystick shifts the indices above it.
        // Real devices on the machine are left alone.
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    void attach(const std::string& name) {
        SDL_VirtualJoystickDesc d{};
        // SDL checks the version field. The controller type and the full axis and button counts
        // let it treat the joystick as a game controller.
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = name.c_str();
        EXPECT_GE(SDL_JoystickAttachVirtualEx(&d), 0) << SDL_GetError();
    }
    /** Detaches the virtual joystick of that name. */
    void detach(const std::string& name) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickIsVirtual(i) && name == SDL_JoystickNameForIndex(i))
                SDL_JoystickDetachVirtual(i);
    }
    /** Hands SDL's device events to the game, then steps it. */
    void step(PadSetup& s, int frames = 1) {
        for (int k = 0; k < frames; ++k) {
            // Pumped before every step, so a pad attached or detached by the test reaches the game
            // in that very frame.
            sdl.pump(s.tg->input(), [](int, int, double&, double&) { return false; });
            s.tg.step();
        }
    }
    bool ok = false;
    plat::SdlInput sdl;
};

// Attaching, detaching and the checks on drawn text all use this name, so they stay in agreement.
std::string pad_name(int n) {
    return "Pad " + std::to_string(n);
}

TEST(DeviceList, ListsTheFirstSixPadsAndChoosesTheSelectedOne) {
    struct Case {
        int plugged;
        int listed;
        int moves_right;  // before the confirm
        int chosen;       // global.game_padnum afterwards
    };
    // The expected choice is the moves modulo the listed pads: 2 moves over 2 pads give 0, 5 over
    // 6 give 5, 6 over 6 give 0. Without pads the choice stays -99.
    const Case cases[] = {
        {0, 0, 1, -99}, {2, 2, 1, 1}, {2, 2, 2, 0},  // wraps back to the first
        {7, 6, 5, 5},   {7, 6, 6, 0},                // the seventh is not listed: the cursor wraps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.plugged) + " pads, " + std::to_string(c.moves_right) +
                     " right");
        VirtualPads pads;
        // Skipping returns from the whole test, not just from this case.
        if (!pads.ok) GTEST_SKIP() << SDL_GetError();
        PadSetup s;
        // Plugged in after the game has started, so the pads arrive as events through the pump.
        for (int n = 0; n < c.plugged; ++n) pads.attach(pad_name(n));
        pads.step(s, pad_test::menu_typed);
        s.key_tap(global.Jkey);  // row 0: the device list
        pads.step(s, device_typed);
        menu_help_gamepadset_device* list = s.devices();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->gamepad_count, c.listed);
        // The index of the last entry, held at 0 for an empty list instead of dropping to -1.
        EXPECT_EQ(list->selectmax, c.listed > 0 ? c.listed - 1 : 0);
        const std::vector<std::string> shown = s.texts();
        for (int n = 0; n < c.plugged; ++n) {
            const bool want = n < c.listed;
            // The selected entry is drawn with a cursor in front, the others by their bare name,
            // so either form counts as listed.
            const bool drawn =
                std::find(shown.begin(), shown.end(), pad_name(n)) != shown.end() ||
                std::find(shown.begin(), shown.end(), ">  " + pad_name(n)) != shown.end();
            EXPECT_EQ(drawn, want) << pad_name(n);
        }
        // Opening the list may already have clicked, so the moves are counted from here.
        const int clicks = s.clicks();
        for (int k = 0; k < c.moves_right; ++k) {
            s.key_tap(global.Dkey);
            pads.step(s);
        }
        EXPECT_EQ(s.clicks(), clicks + c.moves_right) << "every move clicks, pads or none";
        EXPECT_EQ(list->select, c.listed > 0 ? c.moves_right % c.listed : 0);
        s.key_tap(global.Jkey);
        EXPECT_EQ(s.devices(), nullptr);
        EXPECT_EQ(global.game_padnum, c.chosen);
        // The resumed menu needs a frame to draw before its row can be read.
        pads.step(s);
        ASSERT_NE(s.menu(), nullptr);
        EXPECT_TRUE(PadSetup::awake(s.menu()));
        const std::string named = c.chosen >= 0 ? pad_name(c.chosen) : "Not Detected!";
        EXPECT_TRUE(s.shows("> GamePad: " + named));
    }
}

TEST(DeviceList, TheSelectionFollowsAShrinkingList) {
    VirtualPads pads;
    if (!pads.ok) GTEST_SKIP() << SDL_GetError();
    PadSetup s;
    for (int n = 0; n < 3; ++n) pads.attach(pad_name(n));
    pads.step(s, pad_test::menu_typed);
    s.key_tap(global.Jkey);
    pads.step(s, device_typed);
    for (int k = 0; k < 2; ++k) {
        s.key_tap(global.Dkey);
        pads.step(s);
    }
    ASSERT_EQ(s.devices()->select, 2);
    // The selected entry is one of the two removed. One pad remains, so index 2 no longer exists
    // and the selection has to come back to 0.
    pads.detach(pad_name(2));
    pads.detach(pad_name(1));
    pads.step(s, 2);
    EXPECT_EQ(s.devices()->gamepad_count, 1);
    EXPECT_EQ(s.devices()->select, 0);
    pads.detach(pad_name(0));
    pads.step(s, 2);
    EXPECT_EQ(s.devices()->gamepad_count, 0);
    EXPECT_EQ(s.devices()->select, 0);
    s.key_tap(global.Dkey);
    EXPECT_EQ(s.devices()->select, 0) << "with no pad the selection stays on 0";
    s.key_tap(global.Akey);
    EXPECT_EQ(s.devices()->select, 0);
}

// Checks that the lists are rebuilt from the connected pads and not added to, and when game_padnum
// follows a change.
TEST(GamepadMenu, ItsListsDescribeThePadsPluggedInNow) {
    PadSetup s;
    s.tg.step(5);
    EXPECT_EQ(s.menu()->gamepad_count, 0);
    // Without pads the port list is not empty but holds the single entry -99.
    EXPECT_EQ(s.menu()->gamepad_port, std::vector<int>{-99});
    EXPECT_EQ(global.game_padnum, -99);
    s.plug(3, "Left Pad");
    s.plug(5, "Right Pad");
    s.tg.step(100);  // many steps: the lists must not grow with them
    EXPECT_EQ(s.menu()->gamepad_count, 2);
    EXPECT_EQ(s.menu()->gamepad_port, (std::vector<int>{3, 5}));
    EXPECT_EQ(global.game_padnum, 3) << "the first connected pad is taken";
    s.pad(eng::InputEvent::Type::pad_disconnect, 3);
    s.tg.step();
    EXPECT_EQ(global.game_padnum, 5) << "unplugged: the next step takes the first connected";
    EXPECT_EQ(s.menu()->gamepad_port, std::vector<int>{5});
    s.pad(eng::InputEvent::Type::pad_disconnect, 5);
    s.tg.step();
    EXPECT_EQ(s.menu()->gamepad_count, 0);
    EXPECT_EQ(global.game_padnum, 5) << "with none connected the choice stays";
    s.tg.step(pad_test::menu_typed);
    // game_padnum is still 5 here, yet the row reports no pad, so the text depends on what is
    // connected and not just on the number.
    EXPECT_TRUE(s.shows("> GamePad: Not Detected!"));
}

TEST(GamepadMenu, ShowsEachActionsButtonAndAnUnknownCodeAsNothing) {
    PadSetup s;
    // Set after PadSetup and before the first step, so the menu builds its texts from the changed
    // code.
    global.Ikey_GP = 12345;  // a code outside the table
    s.tg.step(pad_test::menu_typed);
    const std::vector<std::string> shown = s.texts();
    for (const char* row : {"Turn Left: gp_padl", "Turn Right: gp_padr", "Jump: gp_face2",
                            "Attack: gp_face1", "Drop Bomb: ", "Pause: gp_start"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), std::string(row)), shown.end()) << row;
    // Dropping bombs is row 5 of the menu but entry 4 here, so a row number cannot be used as an
    // index into key_strings.
    EXPECT_EQ(s.menu()->key_strings[4], "");
}

TEST(GamepadMenu, TheRowsWrapAndEachOpensItsScreen) {
    struct Case {
        // The menu has seven rows, 0 to 6. Row 7 stands for one move past the end, which wraps to
        // row 0 and opens the device list again.
        int row;
        const char* kind;
    };
    const Case cases[] = {
        {0, "menu_help_gamepadset_device"}, {1, "menu_help_gamepad_tunrleft"},
        {2, "menu_help_gamepad_tunright"},  {3, "menu_help_gamepad_jump"},
        {4, "menu_help_gamepad_attack"},    {5, "menu_help_gamepad_drop_bomb"},
        {6, "menu_help_gamepad_pause"},     {7, "menu_help_gamepadset_device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        PadSetup s;
        s.open_row(c.row);
        // The kind is looked up by name so that one loop can check every screen in the table.
        const eng::KindInfo* k = s.tg->registry().find(c.kind);
        ASSERT_NE(k, nullptr);
        ASSERT_EQ(s.tg->all(*k).size(), 1u);
        ASSERT_NE(s.menu(), nullptr);
        EXPECT_FALSE(PadSetup::awake(s.menu())) << "the menu waits suspended";
        // back with the keyboard, the menu takes the next step's input only
        s.tg.step(2);
        s.key_tap(global.Kkey);
        s.tg.step();
        EXPECT_TRUE(s.tg->all(*k).empty());
        EXPECT_TRUE(PadSetup::awake(s.menu()));
        EXPECT_EQ(s.menu()->select, c.row % 7) << "the row that opened it stays selected";
    }
}

}  // namespace

namespace {

/** Stands in for the help desk: a figure whose confirm opens the gamepad menu. */
class test_pad_desk final : public menu_help {
public:
    // Image speed 0 holds the figure on its first frame, which is why the test can look for
    // exactly "sprite:c9run:0".
    void on_create() override {
        Frame f;
        f.y2 = 180;
        setup(f);
        message = "Hi";
        set_sprite("c9run");
        image_speed = 0;
    }
    // Opens the sub-dialog by its type, where the dialog tests do so by its registered name.
    void confirm() override { open_sub<menu_help_gamepad>(); }
};

TEST(GamepadMenu, StandsInTheDesksPlaceAndGoesBackToIt) {
    test::TestGame tg(test::TestGame::Real{
        eng::System::windows, 1920, 1080, "",
        [](eng::Registry& r) { r.add<test_pad_desk, menu_help>("test_pad_desk"); }});
    tg.load_room(
        test::tiny_room_json(320, 160, R"([{"id":1,"type":"test_pad_desk","x":160,"y":96}])"));
    auto* desk = tg->first<test_pad_desk>();
    ASSERT_NE(desk, nullptr);
    // A mirrored desk shows that the menu takes over the facing; with the default value the check
    // would prove nothing.
    desk->image_xscale = -1;
    desk->active = 1;
    // "Hi" is complete in the 3rd open frame, so after five the next press is accepted as a
    // confirm.
    tg.step(5);
    eng::InputEvent down{eng::InputEvent::Type::key_down};
    down.code = global.Jkey;
    tg->input().queue(down);
    tg.step();
    eng::InputEvent up{eng::InputEvent::Type::key_up};
    up.code = global.Jkey;
    tg->input().queue(up);
    // Cleared after the frame that opened the menu, so the figure found below must come from a
    // frame in which the desk was already suspended.
    tg.renderer().clear_calls();
    tg.step();
    auto* menu = tg->first<menu_help_gamepad>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->x, desk->x);
    EXPECT_EQ(menu->image_xscale, -1);
    bool figure = false;
    for (const auto& c : tg.renderer().calls())
        figure = figure || (c.layer == eng::Layer::room && c.what == "sprite:c9run:0" &&
                            c.x == desk->x && c.y == desk->y);
    EXPECT_TRUE(figure) << "the desk's figure still stands there";
    tg.step(3);
    eng::InputEvent back{eng::InputEvent::Type::key_down};
    back.code = global.Kkey;
    tg->input().queue(back);
    tg.step();
    EXPECT_EQ(tg->first<menu_help_gamepad>(), nullptr);
    // The pointer is still good because the desk was suspended while the menu was up, not
    // destroyed.
    EXPECT_TRUE(PadSetup::awake(desk)) << "the desk is resumed";
}

}  // namespace
