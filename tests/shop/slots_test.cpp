// The character slots: which look each shows, its label, selecting an owned
// look, buying looks 2 to 4 through the coin pair, and the slots' sounds.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/globals.h"
#include "game/shop/buy_char.h"
#include "game/shop/shop_prices.h"
#include "game/shop/shop_tabs.h"
#include "game/startup/coins.h"
#include "game/startup/save_store.h"
#include "shop/shop_room.h"

namespace {

using shop_test::Map;
using shop_test::Shop;

// Gives the object name for slots 1 to 6; the first entry just fills index 0. The two numbers in a
// name are the looks the slot shows, the first on page 1 and the second, six higher, on page 2.
const char* slot_name(int slot) {
    static const char* names[] = {"",
                                  "buy_char_1_7",
                                  "buy_char_2_8",
                                  "buy_char_3_9",
                                  "buy_char_4_10",
                                  "buy_char_5_11",
                                  "buy_char_6_12"};
    return names[slot];
}

/** The shop on its character tab at the given page, with an honest pair of coins. */
struct Slots : Shop {
    // Opens the character tab by moving the pointer over it, as a player would, but sets the page
    // directly instead of clicking an arrow. The step afterwards lets the slots take up the new
    // tab and page before a test reads them.
    explicit Slots(const Map& store = {}, int page = 1, eng::System sys = eng::System::windows)
        : Shop(store, sys) {
        hover_on(*find<object_char_tap>());
        find<object342>()->page = page;
        tg.step();
    }
    // Looked up by name because the six slots are told apart that way. A null result stays null
    // through the cast, so it can still be asserted on.
    buy_char* slot(int k) { return static_cast<buy_char*>(named(slot_name(k))); }
    void set_coins(double coins) {
        global.coina = coins;
        // The second amount must be this exact product for the pair to count as matching. A test
        // that sets just the first one gets a mismatched pair, which a purchase zeroes.
        global.coinb = coins * game::coin_twin_fraction;
    }
    void tap(int k) { click_on(*slot(k)); }
    /** The label drawn over slot k in the next frame, if any. */
    std::optional<std::string> label(int k) {
        const buy_char* s = slot(k);
        // The label sits at (8, 39) from the slot, shifted by the camera's y and scaled to GUI
        // units. With a slot at y 50 and a view starting at -28 that is (50 + 39 + 28) * 3 = 351.
        // Other texts of the HUD fail this position test and are passed over.
        double gx = (s->x + 8) * 3, gy = (s->y + 39 - tg->view().y) * 3;
        for (const auto& c : gui_calls_of_next_frame())
            if (c.what.rfind("text:", 0) == 0 && c.x == gx && c.y == gy) return c.what.substr(5);
        return std::nullopt;
    }
};

TEST(ShopSlots, EachSlotShowsItsLookOnEitherPage) {
    for (int page : {1, 2}) {
        Slots s({}, page);
        for (int k = 1; k <= 6; ++k) {
            ASSERT_TRUE(s.slot(k)) << k;
            EXPECT_TRUE(s.slot(k)->visible);
            // Page 2 shows the looks six higher, so slot 1 holds look 7 and slot 6 look 12.
            EXPECT_EQ(s.slot(k)->look(), page == 1 ? k : k + 6) << k;
        }
        // the shop picture of the look stands on the slot
        s.tg.renderer().clear_calls();
        s.tg.step();
        int pictures = 0;
        for (const auto& c : s.tg.renderer().calls())
            for (int k = 1; k <= 6; ++k) {
                int look = page == 1 ? k : k + 6;
                // The whole name is compared, so look 1 is not mistaken for look 10, 11 or 12. The
                // layer is part of the test because the picture belongs to the room, not to the
                // GUI.
                if (c.what == "sprite:char_shop" + std::to_string(look) + ":0" &&
                    c.layer == eng::Layer::room) {
                    EXPECT_EQ(c.x, s.slot(k)->x + 35);
                    EXPECT_EQ(c.y, s.slot(k)->y + 30);
                    ++pictures;
                }
            }
        // Six pictures means one per slot in the frame, with none missing and none drawn twice.
        EXPECT_EQ(pictures, 6) << page;
    }
}

TEST(ShopSlots, LabelsFollowOwnershipAndTheSelectedLook) {
    struct Case {
        Map store;
        int page, selected, slot;
        const char* label;
    };
    // The columns are the store, the page, the selected look, the slot and the label. Looks 2 to 4
    // show their price until their key is in the store, while looks 1, 5 and those of page 2 need
    // no key. Slot 2 on page 2 is look 8, so selecting 8 marks that slot.
    const Case cases[] = {
        {{}, 1, 1, 1, "Selected"},
        {{}, 1, 1, 5, "Unlocked"},
        {{}, 1, 1, 2, "500Coin"},
        {{}, 1, 1, 4, "500Coin"},
        {{{"C3", 99}}, 1, 1, 3, "Unlocked"},
        {{{"C3", 1}}, 1, 3, 3, "Selected"},  // only existence counts
        {{}, 2, 8, 2, "Selected"},
        {{}, 2, 1, 3, "Unlocked"},
        {{}, 2, 1, 4, "Unlocked"},
    };
    for (const Case& c : cases) {
        Slots s(c.store, c.page);
        // Changed after the room is open, so the label has to be worked out from the current
        // selection when it is drawn and not kept from the start.
        global.char_num = c.selected;
        EXPECT_EQ(s.label(c.slot), c.label) << "page " << c.page << " slot " << c.slot;
    }
}

TEST(ShopSlots, TapsSelectBuyOrRefuse) {
    struct Case {
        const char* what;
        Map store;
        int page, slot;
        double coins;
        int char_num_after;  // the selected look afterwards (1 at the start)
        double coins_after;  // in memory and in the file
        const char* bought;  // key written with 99, or null
        int errors;          // error sounds
    };
    // A purchase takes 500 coins and leaves the selection alone: 1234 coins become 734 with look 1
    // still selected. At 500 the sale goes through and at 499 it is refused, which fixes the limit
    // as "at least the price". On page 2 slot 4 selects look 4 + 6 = 10 and costs nothing.
    const Case cases[] = {
        {"exactly the price buys look 3", {}, 1, 3, 500, 1, 0, "C3", 0},
        {"one coin short is refused", {}, 1, 2, 499, 1, 499, nullptr, 1},
        {"plenty buys look 4", {}, 1, 4, 1234, 1, 734, "C4", 0},
        {"an owned look is selected", {{"C2", 99}}, 1, 2, 10, 2, 10, nullptr, 0},
        {"look 5 is owned from the start", {}, 1, 5, 0, 5, 0, nullptr, 0},
        {"page 2 selects look 8 with no coins", {}, 2, 2, 0, 8, 0, nullptr, 0},
        {"page 2 selects look 10", {}, 2, 4, 0, 10, 0, nullptr, 0},
        {"page 2 selects look 12", {}, 2, 6, 0, 12, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Slots s(c.store, c.page);
        s.set_coins(c.coins);
        // Each case starts from look 1, so a different number afterwards shows that the tap
        // selected something.
        global.char_num = 1;
        s.tap(c.slot);
        EXPECT_EQ(global.char_num, c.char_num_after);
        EXPECT_EQ(global.coina, c.coins_after);
        EXPECT_TRUE(game::coins_match());
        EXPECT_EQ(s.sounds("s_char_menu_click_error"), c.errors);
        Map file = shop_test::read_store(s.dir);
        // A tap writes only what its outcome concerns: a selection saves the look, while a
        // purchase or a refusal saves the coin pair. The branch checks the keys that this case's
        // outcome should have written.
        if (c.char_num_after != 1) {
            EXPECT_EQ(file["char_num"], c.char_num_after);
        } else {
            EXPECT_EQ(file["coina"], c.coins_after);  // saved, bought or not
            EXPECT_EQ(file["coinb"], c.coins_after * game::coin_twin_fraction);
        }
        // Goes through all looks for sale, not just the tapped one, so that a purchase stored
        // under the wrong key is noticed. A key may exist if it was bought now or was in the store
        // at the start.
        for (const auto& sale : game::shop::looks_for_sale) {
            std::string key = game::info(sale.key).name;
            // The null test comes first because comparing a string with a null pointer is
            // undefined.
            bool want = (c.bought && key == c.bought) || c.store.count(key);
            EXPECT_EQ(game::save_store().has(sale.key), want) << key;
            if (c.bought && key == c.bought) {
                EXPECT_EQ(file[key], 99);
            }
        }
    }
}

TEST(ShopSlots, ABoughtLookIsUnlockedAndASecondTapSelectsIt) {
    Slots s;
    // Exactly one purchase's worth of coins. With nothing left, the second tap can succeed only if
    // it selects the look and does not try to buy it again.
    s.set_coins(game::shop::look_price);
    s.tap(3);
    EXPECT_EQ(global.coina, 0);
    EXPECT_EQ(global.char_num, 1);
    EXPECT_EQ(s.label(3), "Unlocked");
    s.tap(3);
    EXPECT_EQ(global.char_num, 3);
    EXPECT_EQ(global.coina, 0);
    EXPECT_EQ(s.label(3), "Selected");
    EXPECT_EQ(shop_test::read_store(s.dir)["char_num"], 3);
}

TEST(ShopSlots, TappingTheSelectedLookWritesItAgain) {
    Slots s;
    // Set in memory alone, so the 6 found in the file below must have been written by the tap.
    global.char_num = 6;
    s.tap(6);
    EXPECT_EQ(global.char_num, 6);
    EXPECT_EQ(shop_test::read_store(s.dir)["char_num"], 6);
    EXPECT_EQ(s.label(6), "Selected");
}

TEST(ShopSlots, AMismatchedPairIsZeroedAndReportedBeforeAPurchase) {
    struct Case {
        eng::System sys;
        int reports;
    };
    for (Case c : {Case{eng::System::android, 1}, Case{eng::System::windows, 0}}) {
        Slots s({}, 1, c.sys);
        // 5000 would pay for the look ten times over. Because the pair is compared and zeroed
        // before the price is checked, the tap ends as an ordinary refusal, with the error sound,
        // no key and zeros in the file.
        global.coina = 5000;  // edited: no longer its twin's
        global.coinb = 1;
        s.tap(2);
        EXPECT_EQ(global.coina, 0);
        EXPECT_EQ(global.coinb, 0);
        EXPECT_EQ(s.sounds("s_char_menu_click_error"), 1);
        EXPECT_FALSE(game::save_store().has(game::save_key::C2));
        Map file = shop_test::read_store(s.dir);
        EXPECT_EQ(file["coina"], 0);
        EXPECT_EQ(file["coinb"], 0);
        int reports = 0, buys = 0;
        for (const auto& e : s.analytics()) {
            reports += e == "error_miss_match_coin";
            buys += e == "buy_char_C2";
        }
        // The mismatch is handled alike on both systems, but its report goes out on Android alone.
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(buys, 0);
    }
}

TEST(ShopSlots, APurchaseSendsItsEventOnAndroidOnly) {
    struct Case {
        eng::System sys;
        int slot;
        const char* event;
        int sent;
    };
    for (Case c : {Case{eng::System::android, 2, "buy_char_C2", 1},
                   Case{eng::System::android, 3, "buy_char_C3", 1},
                   Case{eng::System::android, 4, "buy_char_C4", 1},
                   Case{eng::System::ios, 4, "buy_char_C4", 0}}) {
        Slots s({}, 1, c.sys);
        // 600 covers one look at 500, so each case makes exactly one purchase.
        s.set_coins(600);
        s.tap(c.slot);
        int sent = 0;
        for (const auto& call : s.tg->service_calls())
            if (call.service == "analytics" && call.args[0] == c.event) {
                ++sent;
                // The event carries its name first and three empty arguments after it.
                EXPECT_EQ(call.args, (std::vector<std::string>{c.event, "", "", ""}));
            }
        EXPECT_EQ(sent, c.sent) << c.event;
    }
}

TEST(ShopSlots, OnlyTheFourthSlotClicksAndOnEveryTap) {
    struct Case {
        int page, slot;
        double coins;
        int clicks, errors;
    };
    // The columns are page, slot, coins, clicks and errors. The fourth slot clicks whatever the
    // outcome, so a refusal there gives both sounds. Slot 2 without coins gives the error alone,
    // and slot 3 with 500 coins buys in silence.
    const Case cases[] = {
        {1, 4, 0, 1, 1},   {1, 4, 500, 1, 0}, {2, 4, 0, 1, 0}, {1, 2, 0, 0, 1},
        {1, 3, 500, 0, 0}, {1, 1, 0, 0, 0},   {2, 1, 0, 0, 0}, {2, 6, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Slots s({}, c.page);
        s.set_coins(c.coins);
        s.tap(c.slot);
        EXPECT_EQ(s.sounds("s_char_menu_click"), c.clicks) << c.page << "/" << c.slot;
        EXPECT_EQ(s.sounds("s_char_menu_click_error"), c.errors) << c.page << "/" << c.slot;
    }
}

TEST(ShopSlots, HiddenOnTheCoinTabAndInertThere) {
    Shop s;
    // The pointer has not touched the character tab, so the coin tab is still current. The step
    // gives the slots a frame to hide.
    s.tg.step();
    global.coina = 5000;
    // A matching pair with plenty of coins, so neither a mismatch nor a lack of money can be what
    // stops a sale. If a hidden slot reacted, the coins, the selected look or the stored key would
    // change.
    global.coinb = 5000 * game::coin_twin_fraction;
    for (int k = 1; k <= 6; ++k) {
        eng::Instance* slot = s.named(slot_name(k));
        ASSERT_TRUE(slot);
        EXPECT_FALSE(slot->visible);
        s.click_on(*slot);
    }
    EXPECT_EQ(global.char_num, 1);
    EXPECT_EQ(global.coina, 5000);
    EXPECT_FALSE(game::save_store().has(game::save_key::C2));
    EXPECT_EQ(s.sounds("s_char_menu_click"), 0);  // the fourth slot's click
}

}  // namespace
