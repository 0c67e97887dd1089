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

// Each member draws the shared panel down to its own bottom, with the exit hint above it.
TEST(Headquarters, EachMemberDrawsItsPanelToItsOwnBottom) {
    struct Case {
        const char* kind;
        double y2;
    };
    for (Case c : {Case{"menu_logan", 100}, Case{"shop_gun2", 190}, Case{"shop_heath", 190},
                   Case{"shop_heath1", 190}}) {
        test::TestGame tg(test::TestGame::Real{});
        tg.load_room(test::tiny_room_json(
            320, 160, std::string(R"([{"id":1,"type":")") + c.kind + R"(","x":160,"y":96}])"));
        const eng::KindInfo* kind = tg->registry().find(c.kind);
        ASSERT_TRUE(kind) << c.kind;
        auto* member = static_cast<menu_help*>(tg->all(*kind).front());
        member->active = 1;
        tg.step(200);  // typed out
        tg.renderer().clear_calls();
        tg.step();
        bool hint = false, bottom = false;
        for (const auto& call : tg.renderer().calls()) {
            if (call.layer != eng::Layer::gui) continue;
            if (call.what == "text:Press (B) to exit")
                hint = call.x == menu_help::x2 - 160 && call.y == c.y2 - 20;
            if (call.what == "line" && call.x == menu_help::x1 && call.y == c.y2) bottom = true;
        }
        EXPECT_TRUE(hint) << c.kind << ": the exit hint is not 20 above the bottom";
        EXPECT_TRUE(bottom) << c.kind << ": no border along y " << c.y2;
    }
}

// Every member of the headquarters is there, each alone under the soldier's talk line.
TEST(Headquarters, EveryMemberStandsAloneOnTheFloor) {
    test::TestGame tg(test::TestGame::Real{});
    tg->set_date(eng::Date{2026, 3, 14});  // a new game's gift is there on any day
    tg.load_room("room0");
    tg.step(120);  // the arrival is over: the soldier stands at his own depth
    const char* kinds[] = {"menu_help1",      "menu_help2", "menu_help3",
                           "menu_rocky_help", "menu_logan", "menu_endgame",
                           "menu_army_guy",   "menu_gift",  "menu_vending_machine",
                           "shop_heath",      "shop_heath1"};
    std::vector<menu_help*> members;
    for (const char* k : kinds) {
        const eng::KindInfo* kind = tg->registry().find(k);
        ASSERT_TRUE(kind) << k;
        ASSERT_EQ(tg->all(*kind).size(), 1u) << k;
        members.push_back(static_cast<menu_help*>(tg->all(*kind).front()));
    }
    const char_* p = tg->first<char_>();
    ASSERT_TRUE(p);
    for (menu_help* a : members) {
        EXPECT_EQ(a->y, 160) << a->kind_name();
        EXPECT_GT(a->depth, p->depth) << a->kind_name() << " is drawn over the soldier";
        for (menu_help* b : tg->all<menu_help>()) {
            if (a == b) continue;
            const eng::Box box = b->bbox();
            EXPECT_FALSE(box.left <= a->x && a->x < box.right)
                << a->kind_name() << " stands under " << b->kind_name();
        }
    }
}

}  // namespace
