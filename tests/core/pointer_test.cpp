// Pointer events reach the instance under the pointer, through the view.
#include <gtest/gtest.h>

#include "support/test_game.h"

namespace {

// Counts each pointer callback, so that a test can tell one call from none or two. Events are
// queued on the input and reach the button during the next step, which is why every check follows
// a step.
class button : public eng::Instance {
public:
    int pressed = 0, released = 0, entered = 0, left = 0;
    void on_pointer_pressed() override { ++pressed; }
    void on_pointer_released() override { ++released; }
    void on_pointer_entered() override { ++entered; }
    void on_pointer_left() override { ++left; }
};

TEST(Pointer, EventsOverAnInstanceInRoomPixels) {
    test::TestGame tg([](eng::Registry& r) { r.add<button>("button"); });
    eng::Sprite s;
    s.name = "spr_button";
    s.width = 32;
    s.height = 16;
    s.bbox_right = 32;
    s.bbox_bottom = 16;
    s.frames.push_back(eng::Pixels{32, 16, std::vector<uint32_t>(32 * 16, 0xffffffff)});
    tg->sprites().add(s);
    tg.empty_room(640, 320);
    tg->view().x = 100;  // the pointer is mapped through the camera
    // The button spans 120 to 152 across and 40 to 56 down, so 130, 45 lies on it and 300, 45 does
    // not.
    auto* b = tg->create<button>(120, 40);
    b->sprite = tg->sprites().find("spr_button");
    auto pointer = [&](eng::InputEvent::Type t, double x, double y) {
        eng::InputEvent e{};
        e.type = t;
        e.x = x;
        e.y = y;
        tg->input().queue(e);
    };
    using T = eng::InputEvent::Type;
    pointer(T::pointer_down, 130, 45);
    tg.step();
    EXPECT_EQ(b->pressed, 1);
    // The pointer was nowhere on the button before, so a single press event counts as entering as
    // well.
    EXPECT_EQ(b->entered, 1);
    pointer(T::pointer_up, 130, 45);
    tg.step();
    EXPECT_EQ(b->released, 1);
    pointer(T::pointer_down, 300, 45);  // elsewhere: leaves, no press
    tg.step();
    EXPECT_EQ(b->left, 1);
    EXPECT_EQ(b->pressed, 1);
}

}  // namespace
