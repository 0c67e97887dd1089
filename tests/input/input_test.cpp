/*
 * Feeds queued events to eng::Input and checks what a frame then reports for keys, on-screen
 * virtual keys, the pointer and game pads. The order is the same throughout: queue events, call
 * begin_frame to take them in and work out the edges, then ask. Small builders make the events,
 * and expect_edge compares held, pressed and released in one go with a named state. Each test has
 * its own Input, so nothing carries over between them.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace {

using eng::Input;
using eng::InputEvent;
using T = eng::InputEvent::Type;

InputEvent key(T type, int code) {
    InputEvent e{type};
    e.code = code;
    return e;
}

// Touches use finger numbers from 0 up, while the mouse tests pass -1, so the mouse never shares a
// number with a finger.
InputEvent point(T type, int finger, double x, double y) {
    InputEvent e{type};
    e.finger = finger;
    e.x = x;
    e.y = y;
    return e;
}

// The slot travels in the event's finger field, which pads share with touches; code is the button,
// and name matters only when connecting.
InputEvent pad(T type, int slot, int code = 0, std::string name = "") {
    InputEvent e{type};
    e.finger = slot;
    e.code = code;
    e.name = std::move(name);
    return e;
}

struct Edge {
    bool held, pressed, released;
};

Edge edge(const Input& in, int code) {
    return {in.check(code), in.pressed(code), in.released(code)};
}

// Compares the three parts one by one, so a failure says which part was wrong, for which code and
// at what moment.
void expect_edge(const Input& in, int code, Edge want, const char* when) {
    const Edge got = edge(in, code);
    EXPECT_EQ(got.held, want.held) << "held, code " << code << ", " << when;
    EXPECT_EQ(got.pressed, want.pressed) << "pressed, code " << code << ", " << when;
    EXPECT_EQ(got.released, want.released) << "released, code " << code << ", " << when;
}

// pressed and released last a single frame. A code counts as held in the frame it is pressed, but
// no longer in the frame it is released.
constexpr Edge idle{false, false, false}, press{true, true, false}, hold{true, false, false},
    release{false, false, true};

TEST(Input, KeyHeldPressedReleasedOverFrames) {
    Input in;
    in.queue(key(T::key_down, eng::key::letter_a));
    in.begin_frame();
    expect_edge(in, eng::key::letter_a, press, "first frame");
    expect_edge(in, eng::key::letter_a + 1, idle, "other key");
    EXPECT_TRUE(in.any_pressed());
    EXPECT_EQ(in.last_pressed(), eng::key::letter_a);

    in.begin_frame();
    expect_edge(in, eng::key::letter_a, hold, "still down");
    EXPECT_FALSE(in.any_pressed());

    in.queue(key(T::key_up, eng::key::letter_a));
    in.begin_frame();
    expect_edge(in, eng::key::letter_a, release, "after up");

    in.begin_frame();
    expect_edge(in, eng::key::letter_a, idle, "frame after release");
    // last_pressed keeps the code after the key is let go; only another press replaces it.
    EXPECT_EQ(in.last_pressed(), eng::key::letter_a);
}

// Both events arrive before one begin_frame. The press is reported first and the release is put
// off to the next frame; handled together they would cancel out and a quick tap would be lost.
TEST(Input, TapWithinOneFrameIsPressedThenReleased) {
    Input in;
    in.queue(key(T::key_down, eng::key::space));
    in.queue(key(T::key_up, eng::key::space));
    in.begin_frame();
    expect_edge(in, eng::key::space, press, "tap frame");
    EXPECT_TRUE(in.any_pressed());

    in.begin_frame();
    expect_edge(in, eng::key::space, release, "frame after tap");
    in.begin_frame();
    expect_edge(in, eng::key::space, idle, "two frames after tap");
}

TEST(Input, ClearForgetsHeldKeysWithoutReleasing) {
    Input in;
    in.queue(key(T::key_down, eng::key::left));
    in.begin_frame();
    // A second frame turns the press into a plain hold, so clear() is tested on a key that is down
    // without an edge. No released edge may follow, or clearing would trigger actions bound to
    // letting go.
    in.begin_frame();
    in.clear();
    expect_edge(in, eng::key::left, idle, "after clear");
    in.begin_frame();
    expect_edge(in, eng::key::left, idle, "frame after clear");

    // The key's later up is harmless; only a new down presses again.
    in.queue(key(T::key_up, eng::key::left));
    in.begin_frame();
    expect_edge(in, eng::key::left, idle, "up after clear");
    in.queue(key(T::key_down, eng::key::left));
    in.begin_frame();
    expect_edge(in, eng::key::left, press, "down after clear");
}

TEST(Input, TwoFingersHoldTwoVirtualKeys) {
    Input in;
    in.add_virtual_key(0, 0, 99, 99, eng::key::left);
    in.add_virtual_key(200, 0, 299, 99, eng::key::right);

    in.queue(point(T::touch_down, 0, 50, 50));
    // The right key covers x 200 to 299 and y 0 to 99 with its borders, so the point (299, 99)
    // still hits it.
    in.queue(point(T::touch_down, 1, 299, 99));  // corners are inside
    in.begin_frame();
    expect_edge(in, eng::key::left, press, "both fingers down");
    expect_edge(in, eng::key::right, press, "both fingers down");

    in.queue(point(T::touch_up, 0, 50, 50));
    in.begin_frame();
    expect_edge(in, eng::key::left, release, "first finger up");
    expect_edge(in, eng::key::right, hold, "first finger up");

    // Finger 0 returns at x = 150, between 99 and 200. It hits no key and must not disturb the one
    // that finger 1 holds.
    in.queue(point(T::touch_down, 0, 150, 50));  // between the keys
    in.begin_frame();
    expect_edge(in, eng::key::left, idle, "finger between keys");
    expect_edge(in, eng::key::right, hold, "finger between keys");
}

TEST(Input, FingerSlidingFromKeyToKey) {
    Input in;
    in.add_virtual_key(0, 0, 99, 99, eng::key::left);
    in.add_virtual_key(100, 0, 199, 99, eng::key::right);

    in.queue(point(T::touch_down, 3, 50, 50));
    in.begin_frame();
    expect_edge(in, eng::key::left, press, "down on left");

    // A second finger that touches nothing goes down in the same frame, to show that the slide is
    // followed by finger number and not by whichever finger came last.
    in.queue(point(T::touch_down, 4, 500, 500));  // another finger, off the keys
    in.queue(point(T::touch_move, 3, 150, 50));
    in.begin_frame();
    expect_edge(in, eng::key::left, release, "slid onto right");
    expect_edge(in, eng::key::right, press, "slid onto right");
    EXPECT_EQ(in.last_pressed(), eng::key::right);

    // x = 150 is still within the right key, but y = 500 lies below its edge at 99, so leaving in
    // one direction is enough to release it.
    in.queue(point(T::touch_move, 3, 150, 500));
    in.begin_frame();
    expect_edge(in, eng::key::right, release, "slid off every key");
}

// The mouse works virtual keys as a finger does, and the pointer's own edges follow the tap rule
// too: pressed in the first frame, released in the second.
TEST(Input, MouseTapOnVirtualKeyWithinOneFrame) {
    Input in;
    in.add_virtual_key(10, 10, 20, 20, eng::key::enter);
    in.queue(point(T::mouse_down, -1, 15, 15));
    in.queue(point(T::mouse_up, -1, 15, 15));
    in.begin_frame();
    expect_edge(in, eng::key::enter, press, "tap frame");
    EXPECT_TRUE(in.pointer().pressed);
    in.begin_frame();
    expect_edge(in, eng::key::enter, release, "after tap");
    EXPECT_TRUE(in.pointer().released);
}

TEST(Input, DeletingHeldVirtualKeyReleasesItsCode) {
    Input in;
    const auto a = in.add_virtual_key(0, 0, 99, 99, eng::key::escape);
    const auto b = in.add_virtual_key(0, 0, 99, 99, eng::key::up);
    in.queue(key(T::key_down, eng::key::up));  // the keyboard holds b's code too
    in.queue(point(T::touch_down, 0, 10, 10));
    in.begin_frame();
    ASSERT_TRUE(in.check(eng::key::escape));

    in.delete_virtual_key(a);
    in.delete_virtual_key(b);
    // The id is gone at once, but the edges change only with the next begin_frame. Escape is then
    // released although the finger has not moved, while up stays held: a code is down as long as
    // at least one source holds it.
    EXPECT_FALSE(in.virtual_key_exists(a));
    in.begin_frame();
    expect_edge(in, eng::key::escape, release, "key deleted under the finger");
    expect_edge(in, eng::key::up, hold, "code still held by the keyboard");

    // The finger is still resting at (10, 10), so a key placed under it counts as pressed without
    // a new touch. Ids are not reused, so an old id kept by a caller cannot delete the new key.
    const auto c = in.add_virtual_key(0, 0, 99, 99, eng::key::escape);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    in.begin_frame();
    expect_edge(in, eng::key::escape, press, "new key under the finger");
    in.delete_all_virtual_keys();
    EXPECT_TRUE(in.virtual_keys().empty());
}

TEST(Input, PointerFollowsMouseOrFirstFinger) {
    Input in;
    // Before the first pointer event there is no position to report, so callers have to look at
    // valid first.
    EXPECT_FALSE(in.pointer().valid);
    in.queue(point(T::mouse_move, -1, 30, 40));
    in.begin_frame();
    EXPECT_TRUE(in.pointer().valid);
    EXPECT_FALSE(in.pointer().down);
    EXPECT_DOUBLE_EQ(in.pointer().gui_x, 30);
    EXPECT_DOUBLE_EQ(in.pointer().gui_y, 40);

    in.queue(point(T::touch_down, 0, 5, 6));
    in.queue(point(T::touch_down, 1, 100, 100));
    in.begin_frame();
    EXPECT_TRUE(in.pointer().down);
    EXPECT_TRUE(in.pointer().pressed);
    EXPECT_DOUBLE_EQ(in.pointer().gui_x, 5);
    EXPECT_EQ(in.fingers().size(), 2u);

    // Lifting the first finger hands the pointer to the second, at x = 100, with no released edge;
    // that edge comes only when the last finger goes up.
    in.queue(point(T::touch_up, 0, 5, 6));
    in.begin_frame();
    EXPECT_TRUE(in.pointer().down) << "the second finger still holds it";
    EXPECT_FALSE(in.pointer().released);
    EXPECT_DOUBLE_EQ(in.pointer().gui_x, 100);

    in.queue(key(T::key_down, eng::key::tab));
    in.queue(point(T::touch_up, 1, 100, 100));
    in.begin_frame();
    EXPECT_FALSE(in.pointer().down);
    EXPECT_TRUE(in.pointer().released);
}

TEST(Input, RoomPointerEventsGoThroughTheView) {
    Input in;
    // A room point becomes a GUI point by taking off the view's corner and scaling: (110 - 100) *
    // 3 = 30 and (60 - 50) * 3 = 30. Virtual keys are placed in GUI units, so the hit on the key
    // depends on this conversion.
    in.set_view_mapping(100, 50, 3);
    in.add_virtual_key(30, 30, 32, 32, eng::key::f1);  // room (110, 60) is GUI (30, 30)
    in.queue(point(T::pointer_down, 0, 110, 60));
    in.begin_frame();
    EXPECT_TRUE(in.pointer().down);
    EXPECT_DOUBLE_EQ(in.pointer().gui_x, 30);
    EXPECT_DOUBLE_EQ(in.pointer().gui_y, 30);
    expect_edge(in, eng::key::f1, press, "pointer down on key");
    in.queue(point(T::pointer_up, 0, 110, 60));
    in.begin_frame();
    expect_edge(in, eng::key::f1, release, "pointer up");
    EXPECT_TRUE(in.pointer().released);
}

TEST(Input, PadsConnectAndReportButtonsPerSlot) {
    constexpr int face1 = 32769, start = 32778;
    Input in;
    EXPECT_TRUE(in.pads_supported());
    in.queue(pad(T::pad_connect, 2, 0, "Arcade Stick"));
    in.queue(pad(T::pad_down, 2, face1));
    // A button from a slot with no pad is dropped and does not connect one.
    in.queue(pad(T::pad_down, 5, face1));  // nothing in slot 5
    in.begin_frame();
    EXPECT_TRUE(in.pad_connected(2));
    EXPECT_FALSE(in.pad_connected(5));
    EXPECT_EQ(in.pad_description(2), "Arcade Stick");
    EXPECT_TRUE(in.pad_pressed(2, face1));
    EXPECT_TRUE(in.pad_check(2, face1));
    EXPECT_FALSE(in.pad_check(5, face1));
    EXPECT_FALSE(in.check(face1)) << "pad buttons are not keyboard codes";
    EXPECT_TRUE(in.any_pressed());

    in.queue(pad(T::pad_down, 2, start));
    // Down and up in one frame follow the keyboard's tap rule: pressed now, released in the next
    // frame.
    in.queue(pad(T::pad_up, 2, start));
    in.begin_frame();
    EXPECT_TRUE(in.pad_check(2, face1));
    EXPECT_FALSE(in.pad_pressed(2, face1));
    EXPECT_TRUE(in.pad_pressed(2, start)) << "a tap within one frame";

    // Unplugging must let go of what was held, or face1 would stay down for good. The release of
    // start, put off from the tap, arrives in this same frame.
    in.queue(pad(T::pad_disconnect, 2));
    in.begin_frame();
    EXPECT_FALSE(in.pad_connected(2));
    EXPECT_EQ(in.pad_description(2), "");
    EXPECT_TRUE(in.pad_released(2, face1));
    EXPECT_TRUE(in.pad_released(2, start));
    in.begin_frame();
    EXPECT_FALSE(in.pad_released(2, face1));
    // Valid slots run from 0 to pad_slots - 1. The numbers just outside, -1 and pad_slots, answer
    // false, so a caller with no pad chosen may still ask.
    EXPECT_FALSE(in.pad_check(-1, face1));
    EXPECT_FALSE(in.pad_check(Input::pad_slots, face1));
}

}  // namespace
