/*
 * Feeds SDL events to plat::SdlInput and checks what eng::Input reports once begin_frame has
 * turned the received events into the state of a frame. Some tests build events by hand and give
 * them straight to handle; others let pump drain SDL's queue, with a window on a private X server
 * or with virtual controllers. Window positions go through a mapping to GUI pixels that can also
 * answer that a point is off the picture. SDL's state belongs to the whole process, so a test that
 * starts part of it shuts that part down again.
 */
#include "platform/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl_renderer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using eng::Input;

// One row of a code table, used for keyboard keys and controller buttons alike. An empty game
// value means that the SDL code has no counterpart and must be ignored.
struct KeyCase {
    int sdl;
    std::optional<int> game;
};

// Several SDL keys may share one game code, as left and right shift or the two enter keys do,
// while keypad digits stay apart from the top row. SDL numbers keypad 0 after keypad 9, so it is
// listed beside 1 and 9: a plain offset from keypad 1 would get it wrong.
TEST(GameKeyCode, MapsSdlKeysToGameCodes) {
    const KeyCase cases[] = {
        {SDLK_a, 65},
        {SDLK_m, 77},
        {SDLK_z, 90},
        {SDLK_0, 48},
        {SDLK_9, 57},
        {SDLK_KP_0, 96},
        {SDLK_KP_1, 97},
        {SDLK_KP_9, 105},
        {SDLK_F1, 112},
        {SDLK_F12, 123},
        {SDLK_ESCAPE, 27},
        {SDLK_RETURN, 13},
        {SDLK_KP_ENTER, 13},
        {SDLK_SPACE, 32},
        {SDLK_LEFT, 37},
        {SDLK_UP, 38},
        {SDLK_RIGHT, 39},
        {SDLK_DOWN, 40},
        {SDLK_BACKSPACE, 8},
        {SDLK_TAB, 9},
        {SDLK_LSHIFT, 16},
        {SDLK_RSHIFT, 16},
        {SDLK_LCTRL, 17},
        {SDLK_RCTRL, 17},
        {SDLK_LALT, 18},
        {SDLK_RALT, 18},
        {SDLK_F13, std::nullopt},
        {SDLK_CAPSLOCK, std::nullopt},
        {SDLK_UNKNOWN, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plat::game_key_code(c.sdl), c.game) << SDL_GetKeyName(c.sdl);
    }
}

// The codes jump from 32774 to 32777 because SDL reports triggers as axes, not buttons. The left
// trigger's 32775 is covered by the virtual controller test at the end.
TEST(GamePadCode, MapsControllerButtonsToPadCodes) {
    const KeyCase cases[] = {
        {SDL_CONTROLLER_BUTTON_A, 32769},
        {SDL_CONTROLLER_BUTTON_B, 32770},
        {SDL_CONTROLLER_BUTTON_X, 32771},
        {SDL_CONTROLLER_BUTTON_Y, 32772},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 32773},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 32774},
        {SDL_CONTROLLER_BUTTON_BACK, 32777},
        {SDL_CONTROLLER_BUTTON_START, 32778},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 32779},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 32780},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 32781},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 32782},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 32783},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 32784},
        {SDL_CONTROLLER_BUTTON_GUIDE, std::nullopt},
        {SDL_CONTROLLER_BUTTON_INVALID, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plat::game_pad_code(c.sdl), c.game) << "button " << c.sdl;
    }
}

// Window pixels to GUI pixels at twice the size, all of the window on the picture.
bool twice(int wx, int wy, double& gx, double& gy) {
    gx = wx * 2.0;
    gy = wy * 2.0;
    // True tells the caller that the point is on the picture. The false answer is tried with a
    // mapping of its own further down.
    return true;
}

// The which argument decides between a real mouse and SDL_TOUCH_MOUSEID, the id SDL gives to mouse
// events it makes up from touches. The window id stays 0 unless the caller sets it.
SDL_Event mouse_button(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Fills in the key symbol but no scancode, so these tests hold only while the translation works
// from the symbol.
SDL_Event key_event(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not as pixels. Window 0
// stands for a touch that belongs to no window, and touch device 1 is an ordinary one, distinct
// from SDL_MOUSE_TOUCHID.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, Uint32 window = 0) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = window;
    return e;
}

TEST(SdlInput, TouchSynthesizedMouseEventsAreDropped) {
    plat::SdlInput sdl;
    Input in;
    // The result of handle tells whether to keep running, not whether the event was used, so a
    // dropped event still returns true.
    EXPECT_TRUE(
        sdl.handle(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 10, 10), in, twice));
    in.begin_frame();
    EXPECT_FALSE(in.pointer().down);
    EXPECT_TRUE(in.fingers().empty());

    // The real mouse has id 0. The doubling mapping turns window point (10, 20) into GUI point
    // (20, 40).
    sdl.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 0, 10, 20), in, twice);
    in.begin_frame();
    EXPECT_TRUE(in.pointer().pressed);
    EXPECT_DOUBLE_EQ(in.pointer().gui_x, 20);
    EXPECT_DOUBLE_EQ(in.pointer().gui_y, 40);

    sdl.handle(mouse_button(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 10, 20), in, twice);
    in.begin_frame();
    EXPECT_TRUE(in.pointer().down) << "only the real mouse's up lets go";
    sdl.handle(mouse_button(SDL_MOUSEBUTTONUP, 0, 10, 20), in, twice);
    in.begin_frame();
    EXPECT_TRUE(in.pointer().released);
}

// Both shift keys arrive as code 16, so the code must stay down until the last of the two is let
// go.
TEST(SdlInput, KeyRepeatsAreIgnoredAndBothShiftsShareOneCode) {
    plat::SdlInput sdl;
    Input in;
    sdl.handle(key_event(SDL_KEYDOWN, SDLK_LSHIFT), in, twice);
    sdl.handle(key_event(SDL_KEYDOWN, SDLK_RSHIFT), in, twice);
    in.begin_frame();
    EXPECT_TRUE(in.pressed(eng::key::shift));

    sdl.handle(key_event(SDL_KEYUP, SDLK_LSHIFT), in, twice);
    in.begin_frame();
    EXPECT_TRUE(in.check(eng::key::shift)) << "right shift still down";

    sdl.handle(key_event(SDL_KEYUP, SDLK_RSHIFT), in, twice);
    // A repeat that arrives after the release must not press the key again, or the code would
    // still be down in the frame after.
    sdl.handle(key_event(SDL_KEYDOWN, SDLK_RSHIFT, true), in, twice);
    in.begin_frame();
    EXPECT_TRUE(in.released(eng::key::shift));
    // The released state lasts one frame, so a second begin_frame is needed to see the key plainly
    // up.
    in.begin_frame();
    EXPECT_FALSE(in.check(eng::key::shift));
}

TEST(SdlInput, FingersWithoutWindowMapOntoGuiSize) {
    plat::SdlInput sdl;
    sdl.set_gui_size(960, 540);
    Input in;
    // With no window the fractions are scaled by the GUI size, and the doubling mapping is left
    // out: 0.5 of 960 is 480 and 0.25 of 540 is 135.
    sdl.handle(finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f), in, twice);
    sdl.handle(finger(SDL_FINGERDOWN, 7002, 0.0f, 1.0f), in, twice);
    in.begin_frame();
    ASSERT_EQ(in.fingers().size(), 2u);
    EXPECT_EQ(in.fingers()[0].id, 0) << "SDL's finger ids become small numbers";
    EXPECT_EQ(in.fingers()[1].id, 1);
    EXPECT_DOUBLE_EQ(in.fingers()[0].x, 480);
    EXPECT_DOUBLE_EQ(in.fingers()[0].y, 135);
    EXPECT_DOUBLE_EQ(in.fingers()[1].y, 540);

    // Finger 7001 moves while 7002 lifts. The one left is found at index 0 and must carry the new
    // position.
    sdl.handle(finger(SDL_FINGERMOTION, 7001, 1.0f, 0.0f), in, twice);
    sdl.handle(finger(SDL_FINGERUP, 7002, 0.0f, 1.0f), in, twice);
    in.begin_frame();
    ASSERT_EQ(in.fingers().size(), 1u);
    EXPECT_DOUBLE_EQ(in.fingers()[0].x, 960);

    SDL_Event mouse_touch = finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    // SDL can also make touches up from mouse events and marks them with this device id. Taking
    // them in would count one click as both pointer and finger.
    mouse_touch.tfinger.touchId = SDL_MOUSE_TOUCHID;
    sdl.handle(mouse_touch, in, twice);
    in.begin_frame();
    EXPECT_EQ(in.fingers().size(), 1u) << "a mouse's synthetic touch is dropped";
}

TEST(SdlInput, FingersOnWindowGoThroughTheMapping) {
    // A finger that names a window needs a real one, because its fractions are turned into pixels
    // with that window's size.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 300, 200, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    plat::SdlInput sdl;
    Input in;
    // The key's rectangle surrounds (300, 200), the point where the finger lands: half of 300x200
    // is (150, 100), and the mapping doubles that.
    in.add_virtual_key(290, 190, 310, 210, eng::key::space);
    std::vector<std::pair<int, int>> seen;
    // Records the window pixels it is asked about, so the test can check the step from fractions
    // to pixels apart from the step to GUI pixels.
    const plat::WindowToGui map = [&](int wx, int wy, double& gx, double& gy) {
        seen.emplace_back(wx, wy);
        return twice(wx, wy, gx, gy);
    };
    sdl.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_GetWindowID(window)), in, map);
    in.begin_frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(150, 100));
    EXPECT_TRUE(in.pressed(eng::key::space));

    // Off the picture: a down is ignored, a move takes the finger off its key.
    const plat::WindowToGui off = [](int, int, double&, double&) { return false; };
    sdl.handle(finger(SDL_FINGERMOTION, 5, 0.9f, 0.9f, SDL_GetWindowID(window)), in, off);
    sdl.handle(finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f, SDL_GetWindowID(window)), in, off);
    in.begin_frame();
    EXPECT_TRUE(in.released(eng::key::space));
    // The one left is finger 5, which stays tracked although it has moved off the picture. Finger
    // 6 went down off the picture and was never added.
    EXPECT_EQ(in.fingers().size(), 1u);

    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(SdlInput, CloseAndDeviceResetEvents) {
    plat::SdlInput sdl;
    Input in;
    int resets = 0;
    // Both kinds of reset must reach the handler, the loss of render targets alone as well as the
    // loss of the whole device.
    sdl.set_device_reset_handler([&] { ++resets; });

    SDL_Event e{};
    e.type = SDL_RENDER_TARGETS_RESET;
    EXPECT_TRUE(sdl.handle(e, in, twice));
    e.type = SDL_RENDER_DEVICE_RESET;
    EXPECT_TRUE(sdl.handle(e, in, twice));
    EXPECT_EQ(resets, 2);

    e.type = SDL_WINDOWEVENT;
    // Window events share one type and differ by the inner event field, so a resize must keep the
    // program running while a close ends it.
    e.window.event = SDL_WINDOWEVENT_RESIZED;
    EXPECT_TRUE(sdl.handle(e, in, twice));
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_FALSE(sdl.handle(e, in, twice));
    e = SDL_Event{};
    e.type = SDL_QUIT;
    EXPECT_FALSE(sdl.handle(e, in, twice));
}

// A private X server of our own, so a real window can be resized and pointed at.
class PrivateDisplay {
public:
    // Construction never throws. If the server cannot be started, name() stays empty and the test
    // using it is skipped.
    PrivateDisplay() { start(); }
    ~PrivateDisplay() { stop(); }
    const std::string& name() const { return display_; }

private:
    // Forks, runs Xvfb in the child and reads the display number the server picked from a pipe.
    // Letting the server choose avoids clashes with displays already in use. Each way of failing
    // leaves display_ empty.
    void start() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            // The pipe's write end stays open across exec, and the server gets its number as text.
            // It writes there once it is ready for connections, so the parent needs no guess at a
            // start-up delay.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2000x1200x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            // Reached only if exec fails. _exit skips the exit handlers and buffered output that
            // the child copied from the test process.
            _exit(127);
        }
        // The parent has to give up its copy of the write end. Otherwise a server that dies early
        // would never cause end of file, and the read loop would sit out its whole timeout.
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            return;
        }
        // The server writes the number and then a newline: keep reading until the
        // newline, since closing the pipe earlier kills it on its second write.
        std::string text;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        // Reads byte by byte and stops at the newline, at end of file, at 16 characters, or when
        // 10 seconds pass without a byte.
        while (text.size() < 16 && poll(&p, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
            text += c;
        close(fds[0]);
        std::string name;
        // The newline proves that the number is complete; after a timeout c still holds the last
        // digit. The text "99" followed by a newline becomes ":99".
        if (c == '\n' && !text.empty() && text[0] >= '0' && text[0] <= '9')
            name = ":" + std::to_string(std::atoi(text.c_str()));
        if (!name.empty() && alive())
            display_ = name;
        else
            stop();
    }
    // With WNOHANG, waitpid returns 0 while the child is still running and its process id once it
    // has ended.
    bool alive() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
    void stop() {
        // Makes a second call harmless, as when start has already stopped the server and the
        // destructor runs later. It also keeps -1 away from kill, which would take it as every
        // process it may signal.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // Waits for the server to end, so no zombie process is left behind.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t pid_ = -1;
    std::string display_;
};

// The renderer makes its window itself, so the test has to look it up through SDL. Window ids
// start at 1; the first one found below 64 is returned, or null if there is none.
SDL_Window* only_window() {
    for (Uint32 id = 1; id < 64; ++id) {
        if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    }
    return nullptr;
}

TEST(SdlInput, PointerAndTouchLandOnThePictureOfAResizedWindow) {
#if defined(__SANITIZE_ADDRESS__)
    // Leaks are not reported for memory allocated while this object lives, so it stands first and
    // covers the whole test.
    __lsan::ScopedDisabler x11_keeps_its_allocations;
#endif
    // Declared outside the inner block so that the server outlives the window and the SDL_Quit at
    // the end, both of which still talk to it.
    PrivateDisplay display;
    if (display.name().empty()) GTEST_SKIP() << "no Xvfb display";
    // SDL reads both variables when its video part starts, so they must be set before the window
    // is created.
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    {
        // Three times a 288x160 view: an 864x480 picture in an 864x480 window.
        const auto screen = plat::SdlRenderer::create_window(288, 160, "t");
        SDL_Window* window = only_window();
        ASSERT_NE(window, nullptr);
        plat::SdlInput sdl;
        Input in;
        // One round of a game loop: draw, let pump drain SDL's queue with the screen as the
        // mapping, then publish the result through begin_frame. Without the last call the checks
        // would see the state of the round before.
        auto frame = [&] {
            eng::View view;
            view.width = 288;
            view.height = 160;
            screen->begin_frame(view, 864, 480, eng::Color{0, 0, 0, 255});
            screen->end_frame();
            sdl.pump(in, *screen);
            in.begin_frame();
        };
        frame();

        // Twice the size fits, centred: the picture spans 86..1814 x 20..980.
        SDL_SetWindowSize(window, 1900, 1000);
        // An X11 resize takes effect some time after the request. The loop keeps handling events
        // for up to 200 rounds of at least 5 ms, and one more round then draws at the final size.
        int w = 0, h = 0;
        for (int i = 0; i < 200 && (w != 1900 || h != 1000); ++i) {
            frame();
            SDL_Delay(5);
            SDL_GetWindowSize(window, &w, &h);
        }
        frame();
        // The margins used below rest on this exact size: (1900 - 2 * 864) / 2 = 86 and (1000 - 2
        // * 480) / 2 = 20.
        ASSERT_EQ(w, 1900);
        ASSERT_EQ(h, 1000);

        // The server's own pointer motion.
        SDL_WarpMouseInWindow(window, 86 + 2 * 600, 20 + 2 * 300);
        // The motion comes back from the server as an event, so it is awaited too. Window x is 86
        // + 1200 = 1286, and (1286 - 86) / 2 gives 600 again.
        for (int i = 0; i < 100 && std::abs(in.pointer().gui_y - 300) > 1; ++i) {
            frame();
            SDL_Delay(5);
        }
        EXPECT_NEAR(in.pointer().gui_x, 600, 1);
        EXPECT_NEAR(in.pointer().gui_y, 300, 1);

        // Clicks and touches go the way the X11 backend sends them: through SDL's queue.
        auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
        const Uint32 id = SDL_GetWindowID(window);
        SDL_Event click = mouse_button(SDL_MOUSEBUTTONDOWN, 0, 86 + 2 * 432, 20 + 2 * 240);
        click.button.windowID = id;
        push(click);
        frame();
        EXPECT_TRUE(in.pointer().pressed);
        EXPECT_NEAR(in.pointer().gui_x, 432, 1);
        EXPECT_NEAR(in.pointer().gui_y, 240, 1);
        // The button is let go so that the pointer is up before the touches begin.
        click.type = SDL_MOUSEBUTTONUP;
        push(click);
        frame();

        // The key spans 90..150 by 400..460, which puts the coming touch at (120, 430) in its
        // middle. The touch is given as window pixels divided by the window size, since SDL wants
        // fractions.
        in.add_virtual_key(90, 400, 150, 460, eng::key::space);
        push(finger(SDL_FINGERDOWN, 5, (86 + 2 * 120) / 1900.0f, (20 + 2 * 430) / 1000.0f, id));
        frame();
        ASSERT_EQ(in.fingers().size(), 1u);
        EXPECT_NEAR(in.fingers()[0].x, 120, 1);
        EXPECT_NEAR(in.fingers()[0].y, 430, 1);
        EXPECT_TRUE(in.pressed(eng::key::space));

        // The bar left of the picture is not the picture's edge.
        push(finger(SDL_FINGERDOWN, 6, 40 / 1900.0f, 0.5f, id));
        frame();
        // The one finger is number 5, still held. Window x 40 lies left of the picture's edge at
        // 86, and clamping it would wrongly have added a finger at GUI x 0.
        EXPECT_EQ(in.fingers().size(), 1u);
    }
    // Runs after the block has destroyed the screen and before the private server is stopped.
    SDL_Quit();
}

// SDL's virtual joysticks stand in for plugged controllers.
class VirtualPads : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the tests need no check of
        // their own for a missing controller subsystem.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    }
    void TearDown() override {
        for (SDL_JoystickID id : attached_) detach(id);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // Plugs in a controller with SDL's full set of axes and buttons, so that SDL's controller
    // constants can serve directly as its axis and button numbers.
    SDL_JoystickID attach(const char* name) {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&d);
        EXPECT_GE(index, 0) << SDL_GetError();
        // Device indices shift when another device goes away, while the instance id stays with its
        // device. That is why the id is what gets stored and returned.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        attached_.push_back(id);
        return id;
    }
    void detach(SDL_JoystickID id) {
        // Detaching wants the present device index, so the id has to be looked up again each time.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
        std::erase(attached_, id);
    }
    void frame() {
        sdl_.pump(in_, twice);
        in_.begin_frame();
    }

    plat::SdlInput sdl_;
    Input in_;
    std::vector<SDL_JoystickID> attached_;
};

// A slot stays with its pad: when the first leaves, the second keeps slot 1, and the newcomer
// fills slot 0 and not slot 2.
TEST_F(VirtualPads, HotPlugTakesLowestFreeSlot) {
    const SDL_JoystickID first = attach("First Pad");
    attach("Second Pad");
    frame();
    EXPECT_TRUE(in_.pad_connected(0));
    EXPECT_TRUE(in_.pad_connected(1));
    EXPECT_EQ(in_.pad_description(0), "First Pad");
    EXPECT_EQ(in_.pad_description(1), "Second Pad");

    detach(first);
    frame();
    EXPECT_FALSE(in_.pad_connected(0));
    EXPECT_TRUE(in_.pad_connected(1));

    attach("Third Pad");
    frame();
    EXPECT_EQ(in_.pad_description(0), "Third Pad");
    EXPECT_EQ(in_.pad_description(1), "Second Pad");
}

TEST_F(VirtualPads, ButtonsAndTriggersReachTheirSlot) {
    constexpr int face2 = 32770, left_trigger = 32775;
    attach("Pad");
    frame();
    ASSERT_TRUE(in_.pad_connected(0));
    // SDL finds a joystick by instance id only once it has been opened. The frame before this must
    // therefore have handled the attach event and opened the pad.
    SDL_Joystick* joy = SDL_JoystickFromInstanceID(attached_[0]);
    ASSERT_NE(joy, nullptr);

    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_B, 1);
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    frame();
    EXPECT_TRUE(in_.pad_pressed(0, face2));
    EXPECT_TRUE(in_.pad_pressed(0, left_trigger));
    EXPECT_FALSE(in_.pad_check(1, face2));
    // Pad codes are kept apart from keys, so the plain check must not see a button that is down on
    // a pad.
    EXPECT_FALSE(in_.check(face2));

    // The trigger's travel maps onto 0..32767; it counts as down past the middle.
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 100);
    frame();
    // The raw axis runs from -32768 to 32767, so 100 becomes about 16434, just above the middle at
    // about 16383, and -100 becomes about 16334, just below. The trigger is still down here but
    // was not pressed anew.
    EXPECT_TRUE(in_.pad_check(0, left_trigger));
    EXPECT_FALSE(in_.pad_pressed(0, left_trigger));
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -100);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_B, 0);
    frame();
    EXPECT_TRUE(in_.pad_released(0, left_trigger));
    EXPECT_TRUE(in_.pad_released(0, face2));
}

}  // namespace
