// The talking characters, the drinks machine and the daily gift, through the real soldier.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/headquarters/talk/menu_gift.h"
#include "game/startup/coins.h"
#include "support/temp_folder.h"
#include "visit.h"

namespace {

using hq_test::Visit;

// ---------------------------------------------------------------- talking characters

TEST(Talkers, EachSaysItsLinesOnItsOwnPanelAndCloses) {
    struct Case {
        const char* kind;
        const char* says;
        double y2;
    };
    const Case cases[] = {
        {"menu_help2",
         "You can switch to different character in that Redbooth...\nChoose the one you like!",
         110},
        {"menu_rocky_help", "We use this machine to teleport to battlefield.", 110},
        {"menu_help3",
         "If you need more fire power, you can unlock new guns in here.\nThose gun is amazing, "
         "they never run out of ammo!",
         130},
        {"menu_logan",
         "Remember to collect your coins in battle. You can upgrade your HP with that.", 100},
        {"menu_endgame", "Congratulation! You had completed the game. Thank you for playing!", 100},
        {"menu_army_guy",
         "This game support gamepad. So if you have one hook it up! \nPlay with gamepad way "
         "more easier.",
         110},
    };
    // Each talker gets a room and a game of its own, so the panel calls and sounds checked below
    // come from that one character.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Visit v({c.kind});
        v.open_and_wait();
        menu_help* m = v.member(c.kind);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->active, 1);
        // The match is on the whole string, so a line still missing its last letters would not be
        // found.
        Visit::Shown said = v.shown(c.says);
        EXPECT_TRUE(said.found);
        EXPECT_EQ(said.x, 40);
        EXPECT_EQ(said.y, 30);
        Visit::Shown hint = v.shown("Press (B) to exit");
        // The hint's found flag needs no check of its own: a missing hint leaves y at 0, while the
        // smallest y2 of 100 expects 80.
        EXPECT_EQ(hint.y, c.y2 - 20);
        // left and right change nothing and stay silent
        v.mark();
        v.left();
        v.right();
        EXPECT_EQ(m->select, 0);
        EXPECT_EQ(v.clicks(), 0);
        v.back();
        // The member is looked up again because closing may replace the instance m points to. The
        // lookup gives null unless exactly one is alive, so a leftover second copy fails here too.
        ASSERT_NE(v.member(c.kind), nullptr);
        EXPECT_EQ(v.member(c.kind)->active, 0);
        // The count still runs from the mark before left and right, so this one click covers all
        // three key presses.
        EXPECT_EQ(v.clicks(), 1);
        v.tg.step(16);
        EXPECT_EQ(global.c_controll, 1);
    }
}

TEST(Talkers, TheTeleporterGuardTellsTheRulesInHisPlace) {
    Visit v({"menu_rocky_help"});
    v.open_and_wait();
    // This pointer is used to the end of the test: the guard is suspended while the rules are up,
    // not destroyed, and the same instance has to wake again.
    menu_help* rocky = v.member("menu_rocky_help");
    v.confirm();
    menu_help* rules = v.member("menu_help_how_to_play");
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->x, rocky->x);
    // The qualified call is needed because menu_help has a field named active, the open panel,
    // which hides the engine's active().
    EXPECT_FALSE(rocky->eng::Instance::active());
    v.wait_typed();
    v.tg.renderer().clear_calls();
    v.tg.step();
    bool rules_shown = false;
    // The calls are searched by hand because shown() wants the complete text, and here only a part
    // of the rules is looked for. Clearing the log first limits the search to one frame.
    for (const auto& c : v.tg.renderer().calls())
        if (c.what.find("\n-Shoot everything that moves.\n-Jump on enemy's head will knock them "
                        "out.\n-Watch out for booby traps. ") != std::string::npos)
            rules_shown = true;
    EXPECT_TRUE(rules_shown);
    v.mark();
    v.back();
    EXPECT_EQ(v.member("menu_help_how_to_play"), nullptr);
    EXPECT_TRUE(rocky->eng::Instance::active());
    EXPECT_EQ(v.clicks(), 1);
    EXPECT_EQ(global.c_controll, 0);  // still with the guard
}

// ---------------------------------------------------------------- the drinks machine

TEST(VendingMachine, BuyOneTakesNothingAndSaysSoAgainAndAgain) {
    // Declared before the visit, so the folder outlives the game that uses it.
    test::TempFolder data;
    Visit::Options o;
    o.data_dir = data.str();
    Visit v({"menu_vending_machine"}, o);
    global.coina = 80;
    global.coinb = 10;
    v.open_and_wait();
    Visit::Shown row = v.shown("> Buy one");
    EXPECT_TRUE(row.found);
    EXPECT_EQ(row.x, 40);
    EXPECT_EQ(row.y, 80);
    EXPECT_TRUE(v.showed("Corvex CoCa-Cola! Super energy drink that help you restore 1 health"));
    // A copy, not a reference, so a purchase that wrote to the store would show up as a difference
    // at the end.
    const auto before = v.store().map();
    menu_help* machine = v.member("menu_vending_machine");
    // The second round shows that coming back from the message leaves the machine ready to be used
    // again, still without taking coins.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        v.mark();
        v.left();  // the one row cannot move, and says nothing of it
        v.confirm();
        ASSERT_NE(v.member("menu_vending_machine_buyone"), nullptr);
        v.wait_typed();
        EXPECT_TRUE(
            v.showed("You just bought 1 Corvex CoCa-Cola. Press (Pause) button to open Game Menu "
                     "\nbefore drinking. "));
        v.back();
        EXPECT_EQ(v.member("menu_vending_machine_buyone"), nullptr);
        EXPECT_TRUE(machine->eng::Instance::active());
        // Unlike clicks(), this counts sounds of every name and priority, from the left key
        // through the typing to the way back.
        EXPECT_EQ(v.all_sounds(), 0u);
    }
    EXPECT_EQ(global.coina, 80);
    EXPECT_EQ(global.coinb, 10);
    EXPECT_EQ(v.store().map(), before);
    v.mark();
    v.back();
    EXPECT_EQ(v.member("menu_vending_machine")->active, 0);
    EXPECT_EQ(v.all_sounds(), 0u);  // the machine closes silently too
}

// ---------------------------------------------------------------- the daily gift

struct GiftStore {
    int gifts;     // -1: no key
    int last_day;  // -1: no key
    // Written for every case, even a new game. The twin coinb is derived from it, so the stored
    // pair agrees.
    double coins;
};

/** A visit to the gift on a given day with the store holding what a case says. */
struct GiftVisit {
    // Two games run one after the other on the same folder: the first writes the store, the second
    // is the visit that reads it. The inner block ends the first game before the second starts.
    GiftVisit(const GiftStore& s, int day, const std::string& data_dir) {
        {
            // the store as an earlier run left it
            test::TestGame before(
                test::TestGame::Real{eng::System::windows, 1920, 1080, data_dir, {}});
            before.empty_room();
            game::SaveStore& st = game::save_store();
            // With -1 the key is left out altogether, so the visit meets a store that has never
            // held it instead of one holding -1.
            if (s.gifts >= 0) st.set(game::save_key::gift_nump, s.gifts);
            if (s.last_day >= 0) st.set(game::save_key::current_day1, s.last_day);
            global.coina = s.coins;
            global.coinb = s.coins * game::coin_twin_fraction;
            // The pair has to be in the globals before this call, and save() comes last so that
            // the file holds everything set above it.
            game::coins_store(st);
            st.save();
        }
        Visit::Options o;
        o.data_dir = data_dir;
        o.date = eng::Date{2026, 4, day};
        // Built here and not as a plain member, because a member would be constructed before the
        // body has prepared the store.
        v = std::make_unique<Visit>(std::vector<std::string>{"menu_gift"}, o);
    }
    menu_gift* gift() { return v->member_as<menu_gift>("menu_gift"); }
    std::unique_ptr<Visit> v;
};

TEST(DailyGift, IsThereOnlyOnADayOfTheMonthOtherThanTheLastAndUpToSeven) {
    struct Case {
        const char* what;
        GiftStore store;
        int today;
        bool there;
        double gives;
    };
    // The coins follow the gifts already taken: 100 for the first and 50 for each later one, so
    // six make 100 + 5 * 50 = 350 and seven make 400. Only the day of the month is stored, which
    // is why day 5 a month later still counts as the same day.
    const Case cases[] = {
        {"a new game: the first gift at once", {-1, -1, 0}, 14, true, 100},
        {"the same day as the last gift", {1, 14, 100}, 14, false, 0},
        {"the next day", {1, 14, 100}, 15, true, 50},
        {"a month later, the same day of the month", {1, 5, 100}, 5, false, 0},
        {"six taken", {6, 3, 350}, 4, true, 50},
        {"seven taken: never again", {7, 3, 400}, 4, false, 0},
        {"more than seven", {9, 3, 400}, 4, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder data;
        GiftVisit gv(c.store, c.today, data.str());
        EXPECT_EQ(global.gift_nump, c.store.gifts < 0 ? 0 : c.store.gifts);
        // A missing day reads as 99, which no calendar day can equal, so a new game finds its gift
        // on whatever day it starts.
        EXPECT_EQ(global.current_day1, c.store.last_day < 0 ? 99 : c.store.last_day);
        ASSERT_EQ(gv.gift() != nullptr, c.there);
        if (!c.there) continue;
        EXPECT_EQ(gv.gift()->coin_give, c.gives);
        gv.v->open_and_wait();
        // The cast to int matters: std::to_string on the double 50 would give "50.000000" and
        // never match the drawn text.
        Visit::Shown plus = gv.v->shown("+" + std::to_string(static_cast<int>(c.gives)));
        EXPECT_TRUE(plus.found);
        EXPECT_EQ(plus.x, 60);
        EXPECT_EQ(plus.y, 80);
    }
}

TEST(DailyGift, GivingCreditsThePairSavesAndLeaves) {
    test::TempFolder data;
    {
        // One gift taken on day 14 with 100 coins, visited on day 15: the gift adds 50, which
        // makes 150 coins, two gifts and a last day of 15. The block closes this game before the
        // next one opens the folder.
        GiftVisit gv({1, 14, 100}, 15, data.str());
        Visit& v = *gv.v;
        ASSERT_NE(gv.gift(), nullptr);
        v.open_and_wait();
        EXPECT_TRUE(v.showed(
            "Hey, Thank for playing. Here's a little gift for you. Come back tomorrow, ok!"));
        v.confirm();
        EXPECT_EQ(gv.gift(), nullptr);  // gone, with no fresh copy
        EXPECT_EQ(global.coina, 150);
        EXPECT_EQ(global.coinb, 150 * game::coin_twin_fraction);
        EXPECT_TRUE(game::coins_match());
        EXPECT_EQ(global.gift_nump, 2);
        // The coin sound is asked for at priority 51, so the default of 50 in sounds() would miss
        // it.
        EXPECT_EQ(v.sounds("s_coin", 51), 1);
        EXPECT_EQ(v.clicks(), 0);
        v.tg.step(16);
        EXPECT_EQ(global.c_controll, 1);
    }
    // A new game on the same folder shows that the gift reached the file and not just the globals.
    test::TestGame next(test::TestGame::Real{eng::System::windows, 1920, 1080, data.str(), {}});
    next.empty_room();
    const game::SaveStore& s = game::save_store();
    // The fallback of -1 differs from every expected value, so a missing key cannot pass.
    EXPECT_EQ(s.get("coina", -1), 150);
    EXPECT_EQ(s.get("coinb", -1), 150 * game::coin_twin_fraction);
    EXPECT_EQ(s.get("gift_nump", -1), 2);
    EXPECT_EQ(s.get("current_day1", -1), 15);
}

TEST(DailyGift, BackGivesNothingAndTheGiftStays) {
    test::TempFolder data;
    GiftVisit gv({-1, -1, 0}, 14, data.str());
    Visit& v = *gv.v;
    v.open_and_wait();
    v.back();
    ASSERT_NE(gv.gift(), nullptr);
    EXPECT_EQ(gv.gift()->active, 0);
    EXPECT_EQ(global.coina, 0);
    // With neither key written, a later run would still treat this as a new game and offer the
    // first gift.
    EXPECT_FALSE(v.store().has(game::save_key::gift_nump));
    EXPECT_FALSE(v.store().has(game::save_key::current_day1));
    // and it can still be taken
    v.tg.step(30);
    // The steps before this give the soldier his control back, since the same key press has to
    // reach the gift again.
    v.open_and_wait();
    v.confirm();
    EXPECT_EQ(global.coina, 100);
}

// The first day gives 100 and the next six give 50 each, so 100 + 6 * 50 = 400. Day 8 finds no
// gift although the date is new, because seven have been taken.
TEST(DailyGift, SevenVisitsOnSevenDaysGiveFourHundredThenNoMore) {
    test::TempFolder data;
    for (int day = 1; day <= 8; ++day) {
        SCOPED_TRACE(day);
        // Each day is a new game on the shared folder, as if the player had quit and come back.
        Visit::Options o;
        o.data_dir = data.str();
        o.date = eng::Date{2026, 6, day};
        Visit v({"menu_gift"}, o);
        menu_gift* gift = v.member_as<menu_gift>("menu_gift");
        ASSERT_EQ(gift != nullptr, day <= 7);
        if (!gift) {
            // what the seven gifts left in the file
            EXPECT_EQ(global.gift_nump, 7);
            EXPECT_EQ(global.coina, 400);
            EXPECT_TRUE(game::coins_match());
            continue;
        }
        v.open_and_wait();
        // Nothing here saves by hand, so the confirm itself has to store the gift before the visit
        // ends.
        v.confirm();
    }
}

}  // namespace
