// The shop and upgrade rooms' controller: the camera, the advert gate and
// clock, the visit event, BACK and the small HUD.
#include <gtest/gtest.h>

#include "game/globals.h"
#include "game/shop/object334.h"
#include "game/shop/object338.h"
#include "game/startup/fades.h"
#include "shop/shop_room.h"

namespace {

using shop_test::Shop;

// Each of the four clicks ends in a release over BACK, but the ones after the first must find the
// fade already running and add neither a second fade nor a second sound.
TEST(ShopBack, RepeatedReleasesStartOneFadeAndOneClick) {
    Shop s;
    auto* back = s.find<object338>();
    ASSERT_TRUE(back);
    for (int n = 0; n < 4; ++n) s.click_on(*back);
    EXPECT_EQ(s.live<room_go_to_black>(), 1);
    EXPECT_EQ(s.sounds("s_char_menu_click"), 1);
    EXPECT_EQ(back->active, 1);
    auto* fade = s.find<room_go_to_black>();
    EXPECT_EQ(fade->room_go, object338::title_room);
    EXPECT_EQ(fade->depth, back->depth);
    // 25 steps are enough for the fade to run out and change the room. The fade's own fields are
    // read before this, while it still exists.
    s.tg.step(25);
    EXPECT_EQ(s.tg->room_index(), object338::title_room);
}

TEST(ShopBack, ShowsItsPressedFrameOnlyUnderThePointer) {
    Shop s;
    auto* back = s.find<object338>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->frame(), 0);
    // With an image speed of 0 the sprite does not animate by itself, so a frame number read later
    // can only come from the pointer handling.
    EXPECT_EQ(back->image_speed, 0);
    s.hover_on(*back);
    EXPECT_EQ(back->frame(), 1);
    eng::Box b = back->bbox();
    // This point lies 30 units left of the box and 30 below it, so it is outside on both axes.
    s.hover(b.left - 30, b.bottom + 30);
    EXPECT_EQ(back->frame(), 0);
    // a press over it changes nothing, and the pointer still over it keeps frame 1
    s.hover_on(*back);
    auto [x, y] = Shop::middle(*back);
    s.mouse_press(x, y);
    EXPECT_EQ(back->frame(), 1);
    EXPECT_EQ(s.live<room_go_to_black>(), 0);  // a press alone never leaves
}

TEST(ShopBack, SilentWithSoundEffectsOff) {
    Shop s;
    // Switched off once the room is up. The setting silences the click but must not stop the fade
    // from starting.
    global.sfx = 0;
    s.click_on(*s.find<object338>());
    EXPECT_EQ(s.live<room_go_to_black>(), 1);
    EXPECT_EQ(s.sounds("s_char_menu_click"), 0);
}

TEST(ShopController, VisitEventOnlyOnAndroidAndTheGateEverywhere) {
    struct Case {
        eng::System sys;
        int events;
    };
    for (Case c : {Case{eng::System::android, 1}, Case{eng::System::ios, 0},
                   Case{eng::System::windows, 0}}) {
        Shop s({{"coina", 0}}, c.sys);
        int sent = 0;
        for (const auto& e : s.analytics()) sent += e == "enter_shop";
        EXPECT_EQ(sent, c.events) << static_cast<int>(c.sys);
        // The count above says how many events went out; this loop checks their content. The visit
        // event repeats its name in four arguments, unlike the purchase events of the slots, which
        // leave the last three empty.
        for (const auto& call : s.tg->service_calls())
            if (call.service == "analytics" && call.args[0] == "enter_shop") {
                EXPECT_EQ(call.args, (std::vector<std::string>{"enter_shop", "enter_shop",
                                                               "enter_shop", "enter_shop"}));
            }

        // a clock past the interval: entering again runs the gate (iOS falls back and resets)
        global.ads_count = global.ads_count_max + 1;
        // The clock stands one past its limit, so the gate is due as the room loads. The iOS
        // branch expects exactly 0, which holds because no further step has added frame time by
        // then.
        s.tg.load_room("shop");
        if (c.sys == eng::System::ios)
            EXPECT_EQ(global.ads_count, 0);
        else
            EXPECT_GT(global.ads_count, global.ads_count_max);  // nothing was ready
    }
}

TEST(ShopController, AdvancesTheAdvertClockUpToJustPastTheInterval) {
    Shop s;
    global.ads_count = 0;
    s.tg.step(60);
    EXPECT_NEAR(global.ads_count, 60 * s.tg->delta_time(), 1e-9);
    // Starting at exactly the limit plus 1, the first of the three steps still adds its frame
    // time. That puts the clock past the stopping point and the other two add nothing, hence one
    // delta and not three.
    global.ads_count = global.ads_count_max + 1;
    s.tg.step(3);
    EXPECT_NEAR(global.ads_count, global.ads_count_max + 1 + s.tg->delta_time(), 1e-9);
}

TEST(ShopController, CameraCentresTheRoomInATallerView) {
    struct Case {
        int display_w, display_h;
    };
    // Two displays share the 16:9 shape at different sizes and the middle one is 4:3, so the view
    // height has to follow the shape of the display and not its pixel count.
    for (Case c : {Case{1920, 1080}, Case{1600, 1200}, Case{2560, 1440}}) {
        Shop s({}, eng::System::windows, c.display_w, c.display_h);
        const eng::View& v = s.tg->view();
        EXPECT_EQ(v.width, global.width);
        EXPECT_EQ(v.height, global.heigh);
        EXPECT_EQ(v.x, 0);
        // The room is 160 high and the spare height is split evenly above and below it. A view 216
        // high would start at -(216 - 160) / 2 = -28, leaving 28 units on either side.
        EXPECT_DOUBLE_EQ(v.y, -(global.heigh - 160) / 2.0) << c.display_h;
        // The GUI layer has three units for each view unit. The tests rely on this factor when
        // they turn room positions into GUI positions.
        EXPECT_EQ(s.tg->gui_width(), global.width * 3);
        EXPECT_EQ(s.tg->gui_height(), global.heigh * 3);
    }
}

TEST(ShopHud, MaximumHealthInFullHeartsAndNoEmptyOnes) {
    struct Case {
        int char_hp;
    };
    for (Case c : {Case{1}, Case{3}, Case{5}}) {
        Shop s;
        global.char_hp = c.char_hp;
        global.char_num = 4;
        global.coina = 1234;
        int full = 0, empty = 0, icon = 0, coin_text = 0;
        // A comparison counts as 1 when true, so the sums give the number of matching draws in a
        // single frame. Frame 0 of the heart is the full one and frame 1 the empty one. The icon's
        // frame is the selected look minus one, so look 4 shows frame 3.
        for (const auto& call : s.gui_calls_of_next_frame()) {
            full += call.what == "sprite:sprite98:0";
            empty += call.what == "sprite:sprite98:1";
            if (call.what == "sprite:spr_char_icon:3") {
                ++icon;
                EXPECT_EQ(call.x, 3);
                EXPECT_EQ(call.y, 6);
            }
            if (call.what == "text:X1234") {
                ++coin_text;
                EXPECT_EQ(call.x, 126);
                EXPECT_EQ(call.y, 49);
            }
        }
        EXPECT_EQ(full, c.char_hp);
        EXPECT_EQ(empty, 0);
        EXPECT_EQ(icon, 1);
        EXPECT_EQ(coin_text, 1);
    }
}

TEST(ShopHeader, HangsFromTheTopCentreOfTheScreenOnTheGuiLayer) {
    for (int display_h : {1080, 1200}) {
        Shop s({}, eng::System::windows, 1920, display_h);
        ASSERT_TRUE(s.find<object334>());
        // Clearing the recorded calls first leaves just the draws of the next step, so a count of
        // 1 means once per frame.
        s.tg.renderer().clear_calls();
        s.tg.step();
        int drawn = 0;
        for (const auto& c : s.tg.renderer().calls())
            if (c.what == "sprite:spr_shop_header:0") {
                ++drawn;
                EXPECT_EQ(c.layer, eng::Layer::gui);
                EXPECT_EQ(c.x, global.width * 3 / 2.0);
                // Zero holds for both display heights: the header is placed in GUI units and does
                // not move with the camera's negative y.
                EXPECT_EQ(c.y, 0);
            }
        EXPECT_EQ(drawn, 1);
    }
}

}  // namespace
