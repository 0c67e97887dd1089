// The headquarters as a player meets it: walk to a soldier, talk, close, play on.
#include <gtest/gtest.h>

#include "game/globals.h"
#include "game/headquarters/menu_logan.h"
#include "game/player/char_.h"
#include "support/test_game.h"

namespace {

void key(test::TestGame& tg, int code, bool down) {
    eng::InputEvent e{};
    e.type = down ? eng::InputEvent::Type::key_down : eng::InputEvent::Type::key_up;
    e.code = code;
    tg->input().queue(e);
}

TEST(Headquarters, TheSoldierTalksToLoganAndGetsControlBack) {
    test::TestGame tg(test::TestGame::Real{});
    tg.load_room("room0");
    auto* p = tg->first<char_>();
    auto* logan = tg->first<menu_logan>();
    ASSERT_TRUE(p && logan);
    tg.step(120);  // the arrival ends and control comes
    ASSERT_EQ(global.c_controll, 1);
    key(tg, global.Dkey, true);
    for (int i = 0; i < 400 && p->x < logan->x; ++i) tg.step();
    key(tg, global.Dkey, false);
    key(tg, global.Jkey, true);
    tg.step(2);
    key(tg, global.Jkey, false);
    EXPECT_EQ(tg->first<menu_logan>()->active, 1);
    EXPECT_EQ(global.c_controll, 0);
    tg.step(120);  // typed out
    key(tg, global.Kkey, true);
    tg.step(2);
    key(tg, global.Kkey, false);
    EXPECT_EQ(tg->first<menu_logan>()->active, 0);  // re-created closed
    tg.step(16);
    EXPECT_EQ(global.c_controll, 1);
    EXPECT_EQ(global.c_draw_gui, 1);
}

}  // namespace
