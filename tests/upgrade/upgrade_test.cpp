// The upgrade room: the carousel and its wrap, the preview, the descriptions, the
// price tables as the upgrade button charges them, gun ownership, equip and buy, and
// the not-enough-coins panel over the frozen room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/globals.h"
#include "game/shop/object338.h"
#include "game/startup/fades.h"
#include "game/upgrade/carousel.h"
#include "game/upgrade/obj_buy_coin_link.h"
#include "game/upgrade/upgrade_buttons.h"
#include "game/upgrade/upgrade_prices.h"
#include "upgrade/upgrade_room.h"

namespace {

using namespace upgrade_test;
namespace up = game::upgrade;

// The panel tests find virtual keys by these codes. Both the header's key and the panel's own key
// carry code_shop, so while the panel is open that code alone does not tell them apart.
constexpr int code_close = 86, code_shop = 77;

/** The save key and what a store holds for an item's value. */
std::string key_of(int item) {
    // Heart and bomb have keys of their own, and any other number falls through to the gun
    // pattern, so item 3 gives "Gun3_dame". Nothing checks the range: callers pass 1 to 6.
    if (item == up::heart_item) return "hp";
    if (item == up::bomb_item) return "bomb_dame";
    return "Gun" + std::to_string(item) + "_dame";
}

/** A store with the item's value, its gun owned, and coins. */
Map store_for(int item, int value, double coins) {
    Map m = with_coins(coins, {{key_of(item), static_cast<double>(value)}});
    // A gun 2 that is not owned shows the buy button instead of the upgrade button, so without
    // this key the price tests would have nothing to click for item 2.
    if (item == 2) m["shop_gun7"] = up::gun2_owned;
    return m;
}

std::string item_name(int item) {
    // The empty first entry lets item numbers 1 to 6 index the array directly.
    const char* names[] = {"", "gun1", "gun2", "gun3", "gun4", "heart", "bomb"};
    return names[item];
}

// ---------------------------------------------------------------- carousel

TEST(UpgradeCarousel, OpensOnTheCarriedGunAndNeverOffTheItems) {
    struct Case {
        int gun_num, centre, left, right;
    };
    // the rack's own guns 5 to 9 are not items: the room opens on gun 1
    for (Case c : {Case{1, 1, 6, 2}, Case{3, 3, 2, 4}, Case{4, 4, 3, 5}, Case{5, 1, 6, 2},
                   Case{6, 1, 6, 2}, Case{7, 1, 6, 2}, Case{9, 1, 6, 2}}) {
        UpgradeRoom u({{"gun_num", 1}});
        // The carried gun is put into the global after start-up and the room is then restarted, so
        // the carousel has to work out its opening from this value and not from the 1 in the
        // store.
        global.gun_num = c.gun_num;
        u.tg->restart_room();
        u.tg.step(2);
        SCOPED_TRACE("gun_num " + std::to_string(c.gun_num));
        EXPECT_EQ(u.find<object351_main>()->select, c.centre);
        // The cast is unchecked, so the instance name has to belong to an object351_side. The
        // instances are looked up after the restart, and no pointer from before it is used.
        EXPECT_EQ(static_cast<object351_side*>(u.named("object351_left"))->a, c.left);
        EXPECT_EQ(static_cast<object351_side*>(u.named("object351_right"))->a, c.right);
        EXPECT_EQ(u.find<upgrade_char_main>()->select, c.centre);
    }
}

TEST(UpgradeCarousel, ArrowsAndNeighboursWrapAtBothEnds) {
    struct Case {
        int from;
        const char* clicked;
        int to;
        int clicks;  // the menu click sounds
    };
    // The arrows object356 and object3561 go one item down and one up, wrapping 1 to 6 and 6 to 1.
    // Clicking a neighbour makes the same move but plays no click sound, hence the zeros in the
    // last column.
    for (Case c :
         {Case{1, "object356", 6, 1}, Case{6, "object3561", 1, 1}, Case{3, "object356", 2, 1},
          Case{3, "object3561", 4, 1}, Case{6, "object351_right", 1, 0},
          Case{1, "object351_left", 6, 0}, Case{4, "object351_left", 3, 0}}) {
        UpgradeRoom u;
        u.choose(c.from);
        // The count is taken after choose and subtracted below, so only sounds caused by the click
        // itself are compared.
        const int before = u.sounds("s_char_menu_click");
        u.click_on(*u.named(c.clicked));
        SCOPED_TRACE(std::string(c.clicked) + " from " + std::to_string(c.from));
        EXPECT_EQ(u.find<object351_main>()->select, c.to);
        EXPECT_EQ(u.sounds("s_char_menu_click") - before, c.clicks);
    }
}

TEST(UpgradeCarousel, PreviewFollowsGunsAndKeepsTheLastOneForHeartAndBomb) {
    UpgradeRoom u({{"gun_num", 3}});
    // Runs one frame on a cleared call list and returns the number of the first gun sprite drawn
    // on the room layer, or 0 if there is none. Sprites on the GUI layer do not count.
    auto gun_drawn = [&] {
        u.tg.renderer().clear_calls();
        u.tg.step();
        for (const auto& c : u.tg.renderer().calls())
            for (int g = 1; g <= 4; ++g)
                if (c.layer == eng::Layer::room &&
                    c.what == std::string("sprite:spr_gun") + std::to_string(g) + ":0")
                    return g;
        return 0;
    };
    EXPECT_EQ(gun_drawn(), 3);
    u.choose(2);  // not owned and not carried: still shown in his hands
    EXPECT_EQ(gun_drawn(), 2);
    // Heart and bomb have no gun to show, so the preview has to stay on gun 2, the last gun
    // chosen, and not fall back to the carried gun 3.
    u.choose(5);
    EXPECT_EQ(gun_drawn(), 2);
    u.choose(6);
    EXPECT_EQ(gun_drawn(), 2);
    u.choose(1);
    EXPECT_EQ(gun_drawn(), 1);
}

// ---------------------------------------------------------------- descriptions

TEST(UpgradeDescription, LinesByItemAndValue) {
    struct Case {
        int item;
        Map store;
        int char_hp;    // 0: as stored
        int boom_dame;  // 0: as stored
        std::vector<std::string> lines;
    };
    // An empty store gives the defaults, 14 for gun 1 and 16 for gun 2. The next-level line adds
    // one step (2 for a gun, 1 for the heart, 30 for the bomb) and is missing at the top values,
    // such as 32 for gun 1 or 120 for the bomb. The leading newlines are part of the compared
    // text.
    const std::vector<Case> cases{
        {1, {}, 0, 0, {"M-Weapon ", "\n  Dame: 14", "\n\n  Next Level: 16"}},
        {1, {{"Gun1_dame", 32}}, 0, 0, {"M-Weapon ", "\n  Dame: 32"}},
        {2, {}, 0, 0, {"M-Weapon ", "\n  Dame: 16", "\n\n  Next Level: 18"}},
        {3, {{"Gun3_dame", 66}}, 0, 0, {"L-Weapon ", "\n  Dame: 66", "\n\n  Next Level: 68"}},
        {4, {{"Gun4_dame", 88}}, 0, 0, {"SS-Weapon ", "\n  Dame: 88"}},
        {5, {{"hp", 3}}, 0, 0, {"Heart ", "\n  HP: 3", "\n\n  Next Level: Max HP 4"}},
        {5, {{"hp", 5}}, 0, 0, {"Heart ", "\n  HP: 5"}},
        {6,
         {{"bomb_dame", 60}},
         0,
         0,
         {"Bomp ", "\n  Special: Very Dangerous and powerful weapon!", "\n\n  Dame: 60",
          "\n\n\n  Next Level: 90"}},
        {6,
         {{"bomb_dame", 120}},
         0,
         0,
         {"Bomp ", "\n  Special: Very Dangerous and powerful weapon!", "\n\n  Dame: 120"}},
    };
    for (const Case& c : cases) {
        UpgradeRoom u(c.store);
        u.choose(c.item);
        std::vector<std::string> lines;
        for (const auto& l : up::description(c.item)) lines.push_back(l.text);
        EXPECT_EQ(lines, c.lines) << "item " << c.item;
        // the panel draws exactly these, its title first
        std::vector<std::string> drawn;
        // Other texts on the GUI layer, such as the price, are filtered out while the drawing
        // order is kept. A line that is missing, drawn twice or out of order therefore makes the
        // comparison fail.
        for (const std::string& t : u.gui_texts())
            for (const std::string& l : c.lines)
                if (t == l) drawn.push_back(t);
        EXPECT_EQ(drawn, c.lines) << "item " << c.item;
        EXPECT_TRUE(up::description(c.item).front().title);
    }
}

TEST(UpgradeDescription, ABoughtUpgradeShowsAtOnce) {
    // 100 coins pay for exactly one step of gun 1, from the default 14 to 16. The item is not
    // chosen again after the click, so the panel has to pick up the new value by itself and offer
    // 18 next.
    UpgradeRoom u(with_coins(100));
    u.choose(1);
    u.click_on<object3581>();
    EXPECT_TRUE(u.drew_text("\n  Dame: 16"));
    EXPECT_TRUE(u.drew_text("\n\n  Next Level: 18"));
}

// ---------------------------------------------------------------- prices

struct Ladder {
    int item;
    // A reference to the game's own table and not a copy, so the loops below follow any change
    // made to the prices, steps or caps.
    const up::Ladder& ladder;
};
// Gun n sits at index n - 1 of gun_ladders, while heart and bomb have separate ladders.
const std::vector<Ladder> ladders{
    {1, up::gun_ladders[0]}, {2, up::gun_ladders[1]}, {3, up::gun_ladders[2]},
    {4, up::gun_ladders[3]}, {5, up::heart_ladder},   {6, up::bomb_ladder},
};

TEST(UpgradePrices, EveryStepChargesItsTablePriceAndRaisesTheValue) {
    for (const Ladder& l : ladders) {
        // Visits each value that can be reached by upgrading from the start; the cap is left out
        // because nothing is sold there. Each value gets a fresh room, so no step depends on the
        // one before.
        for (int v = l.ladder.start; v < l.ladder.cap; v += l.ladder.step) {
            SCOPED_TRACE(item_name(l.item) + " at " + std::to_string(v));
            const auto price = l.ladder.price(v);
            // This has to be an ASSERT, because the price is dereferenced on the next line.
            ASSERT_TRUE(price) << "a reachable value without a price";
            // The seven spare coins tell an exact charge from an emptied purse. For the heart at
            // 4, priced 2000, the purse holds 2007; the click leaves 7 coins, a twin of 0.875 and
            // an hp of 5.
            UpgradeRoom u(store_for(l.item, v, *price + 7));
            u.choose(l.item);
            ASSERT_TRUE(u.find<object3581>()->visible);
            EXPECT_TRUE(u.drew_text("Up: " + std::to_string(*price) + " Coin"));
            u.click_on<object3581>();
            EXPECT_EQ(global.coina, 7);
            EXPECT_EQ(u.saved_key("coina"), 7);
            EXPECT_EQ(u.saved_key("coinb"), 7.0 / 8);
            EXPECT_EQ(u.saved_key(key_of(l.item)), v + l.ladder.step);
            EXPECT_EQ(u.sounds("s_char_menu_click"), 1);
            EXPECT_EQ(u.live<obj_buy_coin_link>(), 0);
            // at the cap the button goes
            EXPECT_EQ(u.find<object3581>()->visible, v + l.ladder.step < l.ladder.cap);
        }
    }
}

TEST(UpgradePrices, OneCoinShortOpensThePanelAndChargesNothing) {
    for (const Ladder& l : ladders) {
        for (int v = l.ladder.start; v < l.ladder.cap; v += l.ladder.step) {
            SCOPED_TRACE(item_name(l.item) + " at " + std::to_string(v));
            // Dereferenced without a check; this relies on each reachable value having a price,
            // which the test above asserts.
            const int price = *l.ladder.price(v);
            UpgradeRoom u(store_for(l.item, v, price - 1));
            u.choose(l.item);
            u.click_on<object3581>();
            EXPECT_EQ(u.saved_key("coina"), price - 1);
            // The value was written to the store beforehand, so the key has to be there still with
            // the old number, not merely be absent.
            EXPECT_EQ(u.saved_key(key_of(l.item)), v);
            EXPECT_EQ(u.sounds("s_char_menu_click_error"), 1);
            EXPECT_EQ(u.sounds("s_char_menu_click"), 0);
            EXPECT_EQ(u.live<obj_buy_coin_link>(), 1);
        }
    }
}

TEST(UpgradePrices, TheRoomsNamedPrices) {
    struct Case {
        int item;
        std::optional<int> value;  // none: the key is missing
        int price;
    };
    // The loops above take their prices from the tables and would accept a wrong entry. These
    // literal prices pin chosen steps, among them the first and last of the heart and the bomb.
    for (Case c : {Case{1, std::nullopt, 100}, Case{1, 16, 200}, Case{1, 30, 500}, Case{2, 16, 100},
                   Case{2, 42, 500}, Case{3, 44, 300}, Case{3, 46, 500}, Case{4, 58, 300},
                   Case{4, 60, 500}, Case{5, 1, 100}, Case{5, 4, 2000}, Case{6, 30, 100},
                   Case{6, 60, 600}, Case{6, 90, 1200}}) {
        Map m = c.value ? store_for(c.item, *c.value, 0) : with_coins(0);
        // Set whichever way the map was built, since an unowned gun 2 would draw the "Buy" label
        // and no "Up" label.
        if (c.item == 2) m["shop_gun7"] = 99;
        UpgradeRoom u(m);
        u.choose(c.item);
        // The purse is empty in every case, so this also shows that the price is drawn whether or
        // not it can be paid.
        EXPECT_TRUE(u.drew_text("Up: " + std::to_string(c.price) + " Coin"))
            << item_name(c.item) << " at " << c.value.value_or(-1);
    }
}

TEST(UpgradePrices, AValueWithoutAPriceIsNeverOfferedNorCharged) {
    struct Case {
        int item;
        int value;
    };
    // odd gun damage, past the cap, below the default: none of them has a price
    for (Case c : {Case{1, 15}, Case{1, 40}, Case{2, 17}, Case{3, 31}, Case{4, 90}, Case{2, 45},
                   Case{6, 45}}) {
        SCOPED_TRACE(item_name(c.item) + " at " + std::to_string(c.value));
        // 5000 coins is more than any price listed above, so a refusal here comes from the value
        // having no price and not from the purse.
        UpgradeRoom u(store_for(c.item, c.value, 5000));
        if (c.item == 6) global.boom_dame = c.value;  // start-up puts an odd bomb back to 30
        u.choose(c.item);
        object3581* b = u.find<object3581>();
        EXPECT_FALSE(b->visible);
        // rfind with position 0 matches only at the start of the text, so a result of 0 means the
        // text begins with "Up: ".
        for (const std::string& t : u.gui_texts()) EXPECT_NE(t.rfind("Up: ", 0), 0u) << t;
        // The hidden button is clicked as well, because hiding it is not enough: the click itself
        // has to leave the coins and the value alone and open no panel.
        u.click_on(*b);
        EXPECT_EQ(global.coina, 5000);
        EXPECT_EQ(up::current_value(c.item), c.value);
        EXPECT_EQ(u.live<obj_buy_coin_link>(), 0);
    }
}

TEST(UpgradePrices, AnUpgradeTellsAnalyticsOnAndroid) {
    // Starts each item at the bottom of its ladder with ample coins, so one click is one
    // successful upgrade and has to send exactly one event.
    for (int item = 1; item <= 6; ++item) {
        const auto& l = *up::ladder_of(item);
        UpgradeRoom u(store_for(item, l.start, 5000), eng::System::android);
        u.choose(item);
        u.click_on<object3581>();
        const char* events[] = {
            "",           "upgrade_gun1",     "upgrade_gun2", "upgrade_gun3", "upgrade_gun4",
            "upgrade_hp", "upgrade_bomb_dame"};
        // The argument count is tested before any argument is read. The event name comes first,
        // and the other three arguments have to be present but empty.
        int sent = 0;
        for (const auto& s : u.tg->service_calls())
            if (s.service == "analytics" && s.args.size() == 4 && s.args[0] == events[item] &&
                s.args[1].empty() && s.args[2].empty() && s.args[3].empty())
                ++sent;
        EXPECT_EQ(sent, 1) << events[item];
    }
}

TEST(UpgradePrices, HeartAndBombTakeTheGlobalsAtOnce) {
    // The purse is the sum of the two last steps, 2000 for the heart at 4 and 1200 for the bomb at
    // 90. It ends at 0 only if both are charged in full.
    UpgradeRoom u(with_coins(2000 + 1200, {{"hp", 4}, {"bomb_dame", 90}}));
    u.choose(5);
    u.click_on<object3581>();
    // The globals are checked besides the saved keys, because an upgrade has to count in the
    // running game and not just after the next load.
    EXPECT_EQ(global.char_hp, 5);
    EXPECT_FALSE(u.find<object3581>()->visible);
    u.choose(6);
    u.click_on<object3581>();
    EXPECT_EQ(global.boom_dame, 120);
    EXPECT_EQ(u.saved_key("hp"), 5);
    EXPECT_EQ(u.saved_key("bomb_dame"), 120);
    EXPECT_EQ(u.saved_key("coina"), 0);
    EXPECT_FALSE(u.find<object3581>()->visible);
}

TEST(UpgradePrices, ABrokenCoinPairIsZeroedAndThePaymentFails) {
    // The pair matches when the room is built, 1000 and 125. Raising only the global to 5000
    // leaves the twin at 125 where 625 would match. Either amount would pay the 100 for gun 1, so
    // the payment can fail only through the mismatch.
    Map m{{"coina", 1000}, {"coinb", 1000.0 / 8}};
    UpgradeRoom u(m, eng::System::android);
    // edited in play, after the start-up test passed
    global.coina = 5000;
    u.choose(1);
    u.click_on<object3581>();
    EXPECT_EQ(u.saved_key("coina"), 0);
    EXPECT_EQ(u.saved_key("coinb"), 0);
    // No key means that the damage was never written: the payment is settled before the upgrade is
    // stored.
    EXPECT_FALSE(u.saved_key("Gun1_dame"));
    EXPECT_EQ(u.live<obj_buy_coin_link>(), 1);
    int lines = 0;
    for (const auto& l : u.tg->debug_lines()) lines += l == "##############Error: Miss match coin!";
    EXPECT_EQ(lines, 1);
    int sent = 0;
    for (const auto& s : u.tg->service_calls())
        sent += s.service == "analytics" && s.args[0] == "error_miss_match_coin";
    EXPECT_EQ(sent, 1);
}

// ---------------------------------------------------------------- ownership, equip, buy

TEST(UpgradeOwnership, WhichButtonsShowByItem) {
    struct Case {
        const char* what;
        Map store;
        int item;
        bool equip, up, buy;
    };
    // Equip shows for an owned gun that is not carried, and buy only for gun 2 while it is not
    // owned. Either 1 or 99 under shop_gun7 counts as owned. Guns 3 and 4 need no purchase, so
    // even a 0 under shop_gun8 changes nothing.
    const std::vector<Case> cases{
        {"new save, gun 1 carried", {}, 1, false, true, false},
        {"new save, gun 2 not owned", {}, 2, false, false, true},
        {"new save, gun 3", {}, 3, true, true, false},
        {"new save, gun 4", {}, 4, true, true, false},
        {"gun 2 bought here", {{"shop_gun7", 99}}, 2, true, true, false},
        {"gun 2 bought at the rack", {{"shop_gun7", 1}}, 2, true, true, false},
        {"gun 3 key says not owned", {{"shop_gun8", 0}}, 3, true, true, false},
        {"gun 3 carried", {{"gun_num", 3}}, 3, false, true, false},
        {"gun 1 not carried", {{"gun_num", 4}}, 1, true, true, false},
        {"heart", {}, 5, false, true, false},
        {"bomb", {}, 6, false, true, false},
    };
    for (const Case& c : cases) {
        UpgradeRoom u(c.store);
        u.choose(c.item);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(u.find<object358>()->visible, c.equip);
        EXPECT_EQ(u.find<object3581>()->visible, c.up);
        EXPECT_EQ(u.find<obj_buy>()->visible, c.buy);
        EXPECT_EQ(u.drew_text("Buy: 500 Coin"), c.buy);
    }
}

TEST(UpgradeOwnership, EquipCarriesTheChosenGunAndSavesIt) {
    for (int gun = 1; gun <= 4; ++gun) {
        // The room has to open with another gun carried, or the equip button would be hidden: gun
        // 1 starts from 2 and the others from 1. The shop_gun7 key makes gun 2 owned, so that it
        // can be equipped too.
        UpgradeRoom u({{"gun_num", gun == 1 ? 2.0 : 1.0}, {"shop_gun7", 99}});
        u.choose(gun);
        u.click_on<object358>();
        EXPECT_EQ(global.gun_num, gun);
        EXPECT_EQ(u.saved_key("gun_num"), gun);
        EXPECT_EQ(u.sounds("s_char_menu_click"), 1);
        EXPECT_FALSE(u.find<object358>()->visible) << "the carried gun shows no equip button";
        // hidden now: another release where it stands does nothing
        u.click_on<object358>();
        EXPECT_EQ(u.sounds("s_char_menu_click"), 1);
    }
}

TEST(UpgradeOwnership, BuyingGunTwoWithEnoughAndTooFewCoins) {
    struct Case {
        double coins;
        bool bought;
    };
    // The price is 500, so 500 and 499 test both sides of the limit, and 1234 has to leave 734.
    for (Case c : {Case{500, true}, Case{1234, true}, Case{499, false}, Case{0, false}}) {
        SCOPED_TRACE(c.coins);
        UpgradeRoom u(with_coins(c.coins), eng::System::android);
        u.choose(2);
        u.click_on<obj_buy>();
        // After a refusal the key has to be missing altogether, not stored as 0.
        EXPECT_EQ(u.saved_key("shop_gun7"), c.bought ? std::optional<double>(99) : std::nullopt);
        EXPECT_EQ(u.saved_key("coina"), c.bought ? c.coins - 500 : c.coins);
        EXPECT_EQ(global.gun_num, 1) << "buying never equips";
        EXPECT_EQ(u.live<obj_buy_coin_link>(), c.bought ? 0 : 1);
        EXPECT_EQ(u.sounds(c.bought ? "s_char_menu_click" : "s_char_menu_click_error"), 1);
        int sent = 0;
        for (const auto& s : u.tg->service_calls())
            sent += s.service == "analytics" && s.args[0] == "buy_gun_7";
        EXPECT_EQ(sent, c.bought ? 1 : 0);
        // The remaining checks hold only after a purchase, when equip and upgrade take the place
        // of the buy button.
        if (!c.bought) continue;
        EXPECT_FALSE(u.find<obj_buy>()->visible);
        EXPECT_TRUE(u.find<object358>()->visible);
        EXPECT_TRUE(u.find<object3581>()->visible);
    }
}

// ---------------------------------------------------------------- the panel

/** A room whose upgrade of gun 3 at 30 fails for want of one coin. */
UpgradeRoom* short_purse(std::unique_ptr<UpgradeRoom>& keep) {
    // With no Gun3_dame key, gun 3 stands at its default of 30, whose step costs 200. The caller's
    // keep owns the room, so the returned pointer is valid only as long as keep holds it.
    keep = std::make_unique<UpgradeRoom>(with_coins(199));
    keep->choose(3);
    keep->click_on<object3581>();
    EXPECT_EQ(keep->live<obj_buy_coin_link>(), 1);
    return keep.get();
}

TEST(UpgradePanel, FreezesTheRoomButTheHeader) {
    std::unique_ptr<UpgradeRoom> keep;
    UpgradeRoom& u = *short_purse(keep);
    for (eng::Instance* i : u.tg->ordered()) {
        // The list can still hold instances that are no longer alive, and their active state says
        // nothing about the freeze.
        if (!i->alive()) continue;
        // The header stays awake beside the panel because its key has to work while the panel is
        // open.
        const bool awake = i->is<obj_buy_coin_link>() || i->is<object3341>();
        EXPECT_EQ(i->active(), awake) << i->kind_name();
    }
    EXPECT_EQ(u.find<obj_buy_coin_link>()->depth, obj_buy_coin_link::panel_depth);
    // the frozen arrow does not turn the carousel
    u.click_on(*u.named("object3561"));
    EXPECT_EQ(u.find<object351_main>()->select, 3);
}

TEST(UpgradePanel, CloseKeyBringsTheRoomBack) {
    std::unique_ptr<UpgradeRoom> keep;
    UpgradeRoom& u = *short_purse(keep);
    u.touch_key(code_close);
    EXPECT_EQ(u.live<obj_buy_coin_link>(), 0);
    EXPECT_FALSE(u.key_with(code_close));
    // The panel has to remove its own shop key along with the close key, or this count would be 2.
    EXPECT_EQ(u.keys_with(code_shop), 1) << "only the header's own key is left";
    for (eng::Instance* i : u.tg->ordered()) {
        if (!i->alive()) continue;
        EXPECT_TRUE(i->active()) << i->kind_name();
    }
    // The same click that did nothing under the panel now turns the carousel from 3 to 4, so the
    // room really takes input again.
    u.click_on(*u.named("object3561"));
    EXPECT_EQ(u.find<object351_main>()->select, 4);
    EXPECT_EQ(u.tg->room_name(), "upgrade");
}

TEST(UpgradePanel, ShopKeysLeadStraightToTheShop) {
    struct Case {
        const char* what;
        bool header;  // the header's key, not the panel's
    };
    for (Case c : {Case{"panel key", false}, Case{"header key", true}}) {
        std::unique_ptr<UpgradeRoom> keep;
        UpgradeRoom& u = *short_purse(keep);
        SCOPED_TRACE(c.what);
        const auto& keys = u.tg->input().virtual_keys();
        const eng::Input::VirtualKey* k = nullptr;
        const auto header_key = u.find<object3341>()->touch_key;
        // Both keys share a code, so the header's key is told by its id: with header true the ids
        // have to be equal, with false they have to differ.
        for (const auto& v : keys)
            if (v.code == code_shop && (v.id == header_key) == c.header) k = &v;
        ASSERT_TRUE(k);
        // The centre is read before any step, as k points into the input's own key list and
        // leaving the room may change that list.
        const double gx = (k->x1 + k->x2) / 2, gy = (k->y1 + k->y2) / 2;
        // Press and release go into separate frames with the same pointer numbers, so the game
        // sees one whole tap.
        u.tg->input().queue(eng::InputEvent{T::touch_down, 0, 1, gx, gy});
        u.tg.step();
        u.tg->input().queue(eng::InputEvent{T::touch_up, 0, 1, gx, gy});
        u.tg.step();
        EXPECT_EQ(u.tg->room_name(), "shop");
        EXPECT_EQ(u.live<room_go_to_black>(), 0) << "no fade";
    }
}

TEST(UpgradePanel, HeaderKeyDoesNothingWithoutThePanel) {
    UpgradeRoom u;
    // The header's key exists here too, but it leads to the shop only while the panel is open. The
    // extra step gives a wrong room change time to show.
    u.touch_key(code_shop);
    u.tg.step();
    EXPECT_EQ(u.tg->room_name(), "upgrade");
}

TEST(UpgradePanel, ALostSnapshotIsTakenAgainFromTheFrozenRoom) {
    std::unique_ptr<UpgradeRoom> keep;
    UpgradeRoom& u = *short_purse(keep);
    // A frame passes before the surfaces are dropped, and the calls are cleared after that, so the
    // draws checked below come only from the frame that has to recover.
    u.tg.step();
    u.tg.renderer().lose_surfaces();
    u.tg.renderer().clear_calls();
    u.tg.step();
    auto drawn = [&](eng::Layer layer, const std::string& what) {
        for (const auto& c : u.tg.renderer().calls())
            if (c.layer == layer && c.what == what) return true;
        return false;
    };
    // the room behind is still drawn, so the copy taken again is not an empty frame
    EXPECT_TRUE(drawn(eng::Layer::room, "sprite:spr_upgrade_main:0"));
    EXPECT_TRUE(drawn(eng::Layer::room, "sprite:spr_item_gun3:0"));
    EXPECT_TRUE(drawn(eng::Layer::room, "sprite:spr_item_gun2:0"));
    EXPECT_TRUE(drawn(eng::Layer::room, "sprite:spr_upgrade_stand:0"));
    EXPECT_TRUE(drawn(eng::Layer::gui, "surface"));
    EXPECT_TRUE(drawn(eng::Layer::gui, "sprite:spr_buy_coin_link:0"));
    // The handle is read from the panel after the recovery, so it may be a new one; what counts is
    // that it names an existing surface.
    EXPECT_TRUE(u.tg.renderer().surface_exists(u.find<obj_buy_coin_link>()->snapshot));
}

// ---------------------------------------------------------------- visits

TEST(UpgradeRoomVisits, TheHeaderKeyIsNotLeftBehind) {
    UpgradeRoom u;
    // Repeated because a key left behind at each departure would add up: the count has to be 0 on
    // the cover and 1 again on each return, never 2.
    for (int visit = 0; visit < 3; ++visit) {
        u.tg->goto_room("cover");
        u.tg.step(2);
        EXPECT_EQ(u.keys_with(code_shop), 0);
        u.tg->goto_room("upgrade");
        u.tg.step(2);
        EXPECT_EQ(u.keys_with(code_shop), 1) << "visit " << visit;
    }
}

}  // namespace
