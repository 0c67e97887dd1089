// The room-button base of the menu rooms: how each look follows the pointer,
// and that a hidden button never acts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include "game/ui/room_button.h"

#include "support/test_game.h"

namespace {

using Look = game::RoomButton::Look;

// A button with one fixed look that counts its actions. Making the look a template argument gives
// each its own C++ type, so each can be registered under its own name and found by type in the
// room.
template <Look L>
class look_button final : public game::RoomButton {
public:
    look_button() : RoomButton(L) {}
    int acts = 0;

protected:
    // The three looks share one sprite, so any difference in the frames shown comes from the look
    // alone.
    const char* sprite_name() const override { return "spr_shop_back"; }
    void act() override { ++acts; }
};

using pressed_button = look_button<Look::pressed>;
using hover_button = look_button<Look::hover>;
using still_button = look_button<Look::still>;

// Builds a 288 by 160 room holding a single button at (100, 60). The kind is pasted in as the
// object type, so it must be one of the names registered in Buttons.
std::string room_with(const char* kind) {
    return test::tiny_room_json(
        288, 160,
        std::string(R"([{"type":")") + kind + R"(","id":1,"x":100,"y":60,"point":true}])");
}

struct Buttons {
    Buttons()
        : tg(test::TestGame::Real{eng::System::windows, 1920, 1080, "", [](eng::Registry& r) {
                                      r.add<pressed_button>("pressed_button");
                                      r.add<hover_button>("hover_button");
                                      r.add<still_button>("still_button");
                                  }}) {}
    test::TestGame tg;
};

// Takes one button through entering, leaving, a press, a release and then the same while hidden.
// The three numbers are the frames expected after pressing, entering and releasing. The kind must
// be the name B is registered under, or the lookup by type finds nothing and the helper stops at
// its assertion.
template <class B>
void check_look(const char* kind, int on_press, int on_enter, int on_release) {
    SCOPED_TRACE(kind);
    using T = eng::InputEvent::Type;
    Buttons b;
    b.tg.load_room(room_with(kind));
    B* button = b.tg->first<B>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frame(), 0);
    EXPECT_EQ(button->image_speed, 0);
    eng::Box box = button->bbox();
    // Pointer events use GUI units, three to a room unit: a box from 100 to 120 has its middle at
    // 110, which becomes 330.
    double gx = (box.left + box.right) / 2 * 3, gy = (box.top + box.bottom) / 2 * 3;
    // Queued input takes effect in the step that follows, so sending one event per step ties each
    // check to a single event.
    auto send = [&](T type, double x, double y) {
        b.tg->input().queue(eng::InputEvent{type, 0, -1, x, y});
        b.tg.step();
    };
    send(T::mouse_move, gx, gy);
    EXPECT_EQ(button->frame(), on_enter) << "entered";
    send(T::mouse_move, 5, 5);
    EXPECT_EQ(button->frame(), 0) << "left";
    // a touch lands: it comes under the pointer and is pressed in one go
    button->image_index = 0;
    send(T::mouse_down, gx, gy);
    // The pointer was last at (5, 5), so this one event both enters and presses. The larger frame
    // wins: the hover look has 0 for a press but 1 for entering, and shows 1.
    EXPECT_EQ(button->frame(), std::max(on_press, on_enter)) << "pressed";
    send(T::mouse_up, gx, gy);
    EXPECT_EQ(button->frame(), on_release) << "released";
    EXPECT_EQ(button->acts, 1);

    // hidden: under the pointer, pressed and released, it neither lights up nor acts
    send(T::mouse_move, 5, 5);
    // Hidden while the pointer is away. The move just before also clears the hover look's frame 1,
    // which would otherwise still be there when the check for 0 comes.
    button->visible = false;
    send(T::mouse_move, gx, gy);
    send(T::mouse_down, gx, gy);
    EXPECT_EQ(button->frame(), 0) << "hidden";
    send(T::mouse_up, gx, gy);
    EXPECT_EQ(button->acts, 1) << "hidden";
}

TEST(RoomButton, EachLookFollowsThePointerAndActsOnReleaseWhileShown) {
    check_look<pressed_button>("pressed_button", 1, 1, 0);
    // The hover look keeps frame 1 after the release because the pointer is still over it, while
    // the pressed look drops back to 0.
    check_look<hover_button>("hover_button", 0, 1, 1);
    check_look<still_button>("still_button", 0, 0, 0);
}

TEST(RoomButton, APressAloneNeverActs) {
    using T = eng::InputEvent::Type;
    Buttons b;
    b.tg.load_room(room_with("pressed_button"));
    auto* button = b.tg->first<pressed_button>();
    eng::Box box = button->bbox();
    double gx = (box.left + box.right) / 2 * 3, gy = (box.top + box.bottom) / 2 * 3;
    b.tg->input().queue(eng::InputEvent{T::mouse_down, 0, -1, gx, gy});
    // Holding the button down for three frames must not count as an action either.
    b.tg.step(3);
    EXPECT_EQ(button->acts, 0);
    EXPECT_EQ(button->frame(), 1);
    // let go elsewhere: no action, and leaving puts frame 0 back
    b.tg->input().queue(eng::InputEvent{T::mouse_up, 0, -1, 5, 5});
    b.tg.step();
    EXPECT_EQ(button->acts, 0);
    EXPECT_EQ(button->frame(), 0);
}

}  // namespace
