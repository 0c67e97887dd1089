// The shop room's tabs and page arrows: what each visit opens on, how the
// pointer switches tabs, and arrows that flip the page only while shown.
#include <gtest/gtest.h>

#include "game/shop/object338.h"
#include "game/shop/shop_tabs.h"
#include "shop/shop_room.h"

namespace {

using shop_test::Shop;

// Brings up the character tab with the pointer alone. A failed assertion here leaves just this
// helper; the calling test records the failure and carries on.
void show_char_tab(Shop& s) {
    s.hover_on(*s.find<object_char_tap>());
    ASSERT_TRUE(game::char_tab_current(s.tg.game()));
}

TEST(ShopTabs, ThePointerComingOverATabMakesItCurrent) {
    Shop s;
    auto* coins = s.find<object_coin_tab>();
    auto* chars = s.find<object_char_tap>();
    ASSERT_TRUE(coins && chars);
    // Frame 0 marks the current tab and frame 1 the other, so in these checks the two always show
    // opposite frames.
    EXPECT_EQ(coins->frame(), 0);
    EXPECT_EQ(chars->frame(), 1);
    EXPECT_EQ(coins->image_speed, 0);
    EXPECT_EQ(chars->image_speed, 0);
    s.hover_on(*chars);
    EXPECT_EQ(coins->frame(), 1);
    EXPECT_EQ(chars->frame(), 0);
    // leaving, pressing and releasing change nothing
    s.hover(144, 150);
    // The tab is already current, so a click on it must neither switch back nor make a sound.
    s.click_on(*chars);
    EXPECT_EQ(chars->frame(), 0);
    EXPECT_EQ(s.sounds("s_char_menu_click"), 0);
    s.hover_on(*coins);
    EXPECT_EQ(coins->frame(), 0);
    EXPECT_EQ(chars->frame(), 1);
}

TEST(ShopTabs, ATouchLandingOnATabSwitchesIt) {
    Shop s;
    auto [x, y] = Shop::middle(*s.find<object_char_tap>());
    // Input events are in GUI units, so the middle of the tab is converted from room units first.
    auto [gx, gy] = s.gui_of(x, y);
    // No move comes before the touch, as on a touch screen. Landing has to count as coming over
    // the tab, or a finger could not switch tabs.
    s.tg->input().queue(eng::InputEvent{Shop::T::touch_down, 0, 1, gx, gy});
    s.tg.step();
    EXPECT_TRUE(game::char_tab_current(s.tg.game()));
}

TEST(ShopTabs, EveryVisitOpensOnTheCoinTabAndPageOne) {
    Shop s;
    show_char_tab(s);
    // Leaves the shop in a state unlike its opening one, on the character tab and page 2.
    // Otherwise the second visit would pass even if nothing was reset.
    s.click_on(*s.find<object342>());
    ASSERT_EQ(s.find<object342>()->page, 2);
    s.click_on(*s.find<object338>());
    s.tg.step(25);
    ASSERT_EQ(s.tg->room_index(), object338::title_room);
    ASSERT_TRUE(s.tg->goto_room(1));
    // The room change takes effect in the steps after the request. The instances are then looked
    // up afresh, since those of the first visit are gone.
    s.tg.step(2);
    ASSERT_EQ(s.tg->room_name(), "shop");
    EXPECT_EQ(s.find<object_coin_tab>()->frame(), 0);
    EXPECT_EQ(s.find<object_char_tap>()->frame(), 1);
    EXPECT_EQ(s.find<object342>()->page, 1);
    // The arrows belong to the character tab, so they start out hidden.
    EXPECT_FALSE(s.find<object342>()->visible);
    EXPECT_FALSE(s.find<object3421>()->visible);
}

TEST(ShopArrows, EitherArrowFlipsThePage) {
    struct Case {
        bool mirrored;
        int from, to;
    };
    // Both arrows toggle between the two pages and neither has a direction of its own: each goes
    // from 1 to 2 and from 2 to 1.
    for (Case c : {Case{false, 1, 2}, Case{false, 2, 1}, Case{true, 1, 2}, Case{true, 2, 1}}) {
        Shop s;
        show_char_tab(s);
        s.find<object342>()->page = c.from;
        // The two arrows have different types, so one is cast to the base to give the conditional
        // a common type. The page itself is kept in object342 whichever arrow is clicked.
        eng::Instance* arrow =
            c.mirrored ? static_cast<eng::Instance*>(s.find<object3421>()) : s.find<object342>();
        ASSERT_TRUE(arrow->visible);
        s.click_on(*arrow);
        EXPECT_EQ(s.find<object342>()->page, c.to) << c.mirrored << " from " << c.from;
        EXPECT_EQ(s.sounds("s_char_menu_click"), 1);
        EXPECT_EQ(arrow->frame(), 0);
    }
}

TEST(ShopArrows, PressedLookFollowsThePointer) {
    Shop s;
    show_char_tab(s);
    auto* arrow = s.find<object3421>();
    // The second arrow is the same picture mirrored by a negative horizontal scale.
    EXPECT_EQ(arrow->image_xscale, -1);
    auto [x, y] = Shop::middle(*arrow);
    s.hover(x, y);
    EXPECT_EQ(arrow->frame(), 1);
    s.hover(144, 150);
    EXPECT_EQ(arrow->frame(), 0);
    // The pointer was away, so this press also brings it over the arrow. The release then restores
    // frame 0 although the pointer has not left.
    s.mouse_press(x, y);
    EXPECT_EQ(arrow->frame(), 1);
    s.mouse_release(x, y);
    EXPECT_EQ(arrow->frame(), 0);
}

TEST(ShopArrows, AHiddenArrowIsInert) {
    Shop s;
    s.tg.step();
    eng::Instance* arrows[] = {s.find<object342>(), s.find<object3421>()};
    for (eng::Instance* arrow : arrows) {
        ASSERT_FALSE(arrow->visible);
        s.click_on(*arrow);
        // Checked after each click and not once at the end: two working arrows would flip the page
        // to 2 and back to 1, which would look like no change.
        EXPECT_EQ(s.find<object342>()->page, 1);
        EXPECT_EQ(arrow->frame(), 0);
    }
    EXPECT_EQ(s.sounds("s_char_menu_click"), 0);
    // back on the character tab they show again and work
    show_char_tab(s);
    s.tg.step();
    EXPECT_TRUE(s.find<object342>()->visible);
    EXPECT_TRUE(s.find<object3421>()->visible);
}

}  // namespace
