// The headquarters rack and its two stands, played through the real soldier: he stands
// under an item, opens it with the fire key, waits for the message and confirms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/globals.h"
#include "game/headquarters/rack/rack_prices.h"
#include "game/headquarters/rack/shop_gun.h"
#include "game/headquarters/rack/shop_heath.h"
#include "game/player/char_.h"
#include "game/player/weapons/bullets.h"
#include "game/player/weapons/muzzles.h"
#include "game/startup/coins.h"
#include "game/startup/save_store.h"
#include "support/temp_folder.h"
#include "support/test_game.h"

namespace {

constexpr int stand_x = 64;  // the soldier stands here, under the item a case looks at
// The ground's top edge: rack_room fills tile rows 8 and 9, and 8 rows of 16 pixels put the
// surface at y 128. Change one and the other has to follow, or the soldier and the items no longer
// start on the ground.
constexpr int floor_y = 128;
constexpr int typed = 80;  // frames: every rack message is typed out by then

// An item to put in the room. With x left out it lands right at the soldier, so a test with a
// single item can open it without walking; y is not a choice, as rack_room stands everything on
// floor_y.
struct Placed {
    std::string kind;
    int x = stand_x;
};

/** A strip of ground with the soldier on it and the given items standing on it. */
std::string rack_room(const std::vector<Placed>& items) {
    // In tiles; at 16 pixels each the room is 320 by 160 pixels.
    const int w = 20, h = 10;
    // Row by row, the order a Tiled layer uses: 160 zeros for the air, then 40 ones for the
    // ground. The test for an empty string keeps a comma from leading the list, which would break
    // the JSON.
    std::string tiles;
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            tiles += std::string(tiles.empty() ? "" : ",") + (row >= 8 ? "1" : "0");
    // The soldier comes first and without a comma, and each item brings its own in front. That way
    // an empty item list still gives valid JSON, which the reload test below relies on.
    std::string objects = R"({"id":1,"type":"char","x":)" + std::to_string(stand_x) + R"(,"y":)" +
                          std::to_string(floor_y) + "}";
    // The soldier has id 1, so items count up from 2 and no id repeats.
    int id = 2;
    for (const Placed& p : items)
        objects += R"(,{"id":)" + std::to_string(id++) + R"(,"type":")" + p.kind + R"(","x":)" +
                   std::to_string(p.x) + R"(,"y":)" + std::to_string(floor_y) + "}";
    return R"({"type":"map","orientation":"orthogonal","infinite":false,"width":)" +
           std::to_string(w) + R"(,"height":)" + std::to_string(h) +
           R"(,"tilewidth":16,"tileheight":16,"tilesets":[{"firstgid":1,"name":"spr_block",)"
           R"("tilecount":240,"tilewidth":16,"tileheight":16}],"layers":[{"id":1,"name":"ground",)"
           R"("type":"tilelayer","width":)" +
           std::to_string(w) + R"(,"height":)" + std::to_string(h) + R"(,"data":[)" + tiles +
           R"(],"properties":[{"name":"instances","type":"string","value":"block"}]},)"
           R"({"id":2,"name":"instances","type":"objectgroup","objects":[)" +
           objects + "]}]}";
}

// The same string serves as the item's kind in the room and as its ownership key in the save
// store, so the tests use it for both.
std::string gun_kind(int n) {
    return "shop_gun" + std::to_string(n);
}

// A running game with the soldier under the rack. A test builds it, sets coins, store and globals,
// then calls open_and_wait and confirm or back. The coins, the carried gun and the control flag
// live in global and the save store, not in this class, so tests set them after construction, once
// the room is loaded.
class Rack {
public:
    // With a data_dir the save lands in a folder that a second game can open later; most tests
    // have no need of one.
    explicit Rack(const std::vector<Placed>& items, const std::string& data_dir = "")
        : tg(test::TestGame::Real{eng::System::windows, 1920, 1080, data_dir, {}}) {
        tg.load_room(rack_room(items));
        // The soldier can't open anything until he has control. The limit of 300 frames keeps a
        // broken start from hanging the run; the test then goes on and fails at its own checks.
        for (int k = 0; k < 300 && global.c_controll != 1; ++k) tg.step();
    }

    game::SaveStore& store() { return game::save_store(); }
    char_* player() { return tg->first<char_>(); }

    /** The one live item of that kind. */
    menu_help* item(const std::string& kind) {
        // An unknown kind name gives null here instead of a lookup on a null kind.
        const eng::KindInfo* k = tg->registry().find(kind);
        if (!k) return nullptr;
        auto all = tg->all(*k);
        // Two items of one kind give null just as none does, so a test should place each kind
        // once. The cast is unchecked: the kind asked for must be a menu_help.
        return all.size() == 1 ? static_cast<menu_help*>(all.front()) : nullptr;
    }
    template <class T>
    T* item_as(const std::string& kind) {
        // Null for a missing item as well as for one of another type, since dynamic_cast passes
        // null through.
        return dynamic_cast<T*>(item(kind));
    }

    // Only queues the event; the game sees it when the caller steps next.
    void key(int code, bool down) {
        eng::InputEvent e{};
        e.type = down ? eng::InputEvent::Type::key_down : eng::InputEvent::Type::key_up;
        e.code = code;
        tg->input().queue(e);
    }
    // Takes two frames, one with the key down and one after its release, so the next tap counts as
    // a fresh press. Whatever is checked after a tap is therefore the state two frames on.
    void tap(int code) {
        key(code, true);
        tg.step();
        key(code, false);
        tg.step();
    }
    // Coins are held as a pair, and the second counter must be the first times the fraction.
    // Setting both here keeps them matched; the mismatch test writes them by hand for that reason.
    void set_coins(double coins) {
        global.coina = coins;
        global.coinb = coins * game::coin_twin_fraction;
    }

    /** The talk test under the soldier, then the message typed out; sounds counted from here. */
    void open_and_wait() {
        tap(global.Jkey);
        tg.step(typed);
        // Taken last, so sounds made while opening and typing are left out of the later counts.
        mark = tg->audio().calls().size();
    }
    // The same key that opened the item, so it confirms only when the item is already open and its
    // message typed.
    void confirm() { tap(global.Jkey); }
    void back() { tap(global.Kkey); }

    // Counts from mark to the end of the call list, and only plain one-shot plays at priority 50.
    // The total keeps growing until open_and_wait moves the mark.
    int sounds(const std::string& name) {
        int n = 0;
        const auto& calls = tg->audio().calls();
        for (std::size_t k = mark; k < calls.size(); ++k)
            if (calls[k].name == name && calls[k].priority == 50 && !calls[k].loop) ++n;
        return n;
    }
    int clicks() { return sounds("s_char_menu_click"); }
    int errors() { return sounds("s_char_menu_click_error"); }

    /** The last frame's GUI texts. */
    bool showed(const std::string& text) {
        // Clearing first leaves just the draws of the one frame stepped here, so each call moves
        // the game on by a frame. The text must match in full, down to the spaces before a line
        // break.
        tg.renderer().clear_calls();
        tg.step();
        for (const auto& c : tg.renderer().calls())
            if (c.layer == eng::Layer::gui && c.what == "text:" + text) return true;
        return false;
    }

    test::TestGame tg;
    // Index into the audio calls where counting starts; 0 counts from the start of the run.
    std::size_t mark = 0;
};

// ---------------------------------------------------------------- the prices

TEST(RackPrices, AreTheHeadquartersOwn) {
    // Indexed by gun number less one, so gun 7 reads prices[6], which is 100. The zeros are guns 1
    // and 3, which are not for sale.
    const int prices[] = {0, 10, 0, 10, 10, 10, 100, 400, 1000};
    for (const game::rack::Gun& g : game::rack::guns) {
        SCOPED_TRACE(g.number);
        EXPECT_EQ(g.price, prices[g.number - 1]);
        // the cheap guns ask for one coin more than their price, the dear ones for the price
        EXPECT_EQ(g.need == game::rack::Need::more_than, g.price == 10);
    }
    // Heart steps are looked up by the hearts he has now, so 1 gives the price of going from 1 to
    // 2.
    EXPECT_EQ(game::rack::step_for(game::rack::heart_steps, 1).price, 100);
    EXPECT_EQ(game::rack::step_for(game::rack::heart_steps, 2).price, 400);
    EXPECT_EQ(game::rack::step_for(game::rack::heart_steps, 3).price, 1000);
    EXPECT_EQ(game::rack::step_for(game::rack::heart_steps, 4).price, 2000);
    // Bomb steps are looked up by the present damage, not by a count of upgrades.
    EXPECT_EQ(game::rack::step_for(game::rack::bomb_steps, 30).price, 200);
    EXPECT_EQ(game::rack::step_for(game::rack::bomb_steps, 60).price, 400);
}

// ---------------------------------------------------------------- buying a gun

TEST(RackGun, PaysForAGunOnlyWithEnoughCoins) {
    struct Case {
        int gun;
        double coins;
        bool bought;
        double left;
        int errors;  // the cheap guns are silent when refused
        int clicks;
    };
    // The cases sit on both sides of the limits. Gun 2 costs 10 but needs more than 10, so 10
    // coins are refused and 11 leave 1; gun 7 sells for exactly 100 and leaves 0, while 99 is
    // refused with an error sound.
    for (const Case& c : std::vector<Case>{
             {2, 10, false, 10, 0, 0},
             {2, 11, true, 1, 0, 0},
             {6, 11, true, 1, 0, 0},
             {7, 99, false, 99, 1, 0},
             {7, 100, true, 0, 0, 1},
             {8, 400, true, 0, 0, 1},
             {9, 999, false, 999, 1, 0},
         }) {
        SCOPED_TRACE("gun " + std::to_string(c.gun) + " with " + std::to_string(c.coins));
        Rack r({{gun_kind(c.gun)}});
        r.set_coins(c.coins);
        r.open_and_wait();
        r.confirm();
        EXPECT_EQ(global.coina, c.left);
        EXPECT_EQ(global.coinb, c.left * game::coin_twin_fraction);
        EXPECT_EQ(r.errors(), c.errors);
        EXPECT_EQ(r.clicks(), c.clicks);
        const std::string key = gun_kind(c.gun);
        if (c.bought) {
            EXPECT_EQ(global.gun_num, c.gun);
            // The fallback of -1 is a value no case expects, so a key that was not written fails
            // the check.
            EXPECT_EQ(r.store().get(key, -1), 1);
            EXPECT_EQ(r.store().get("gun_num", -1), c.gun);
            EXPECT_EQ(r.store().get("coina", -1), c.left);
            EXPECT_EQ(r.item(key)->active, 0);  // closed, and off the rack: it is carried
            EXPECT_FALSE(r.item(key)->visible);
        } else {
            EXPECT_EQ(global.gun_num, 1);
            // A refusal must not leave the key behind at all, not even with a 0.
            EXPECT_FALSE(r.store().has(key));
            EXPECT_EQ(r.item(key)->active, 1);  // stays open until the back key
        }
    }
}

// Every gun on sale, from the one table: one coin short, then just enough.
TEST(RackGun, EachGunOnSaleAtItsThreshold) {
    for (const game::rack::Gun& g : game::rack::guns) {
        // Guns 1 and 3 cost nothing, so they have no threshold to test.
        if (g.price == 0) continue;
        const double just_enough =
            g.need == game::rack::Need::more_than ? g.price + 1 : static_cast<double>(g.price);
        // Gun 2 is tried with 10 and 11 coins, gun 7 with 99 and 100.
        for (double coins : {just_enough - 1, just_enough}) {
            SCOPED_TRACE("gun " + std::to_string(g.number) + " with " + std::to_string(coins));
            Rack r({{gun_kind(g.number)}});
            r.set_coins(coins);
            r.open_and_wait();
            // The row quotes the price, not the coins needed: gun 2 says 10 although it takes 11.
            // It reads the same when the soldier is short.
            EXPECT_TRUE(r.showed("> Unlock (" + std::to_string(g.price) + " Coins)"));
            r.confirm();
            // One check for both rounds: the gun is carried exactly when the coins sufficed. The
            // new game carries gun 1, which the loop skips, so a match can only come from buying.
            EXPECT_EQ(global.gun_num == g.number, coins == just_enough);
        }
    }
}

// The rack pays without the shop rooms' integrity test: a pair that does not match is
// neither reset nor reported, and the payment goes through on both counters.
TEST(RackGun, PaysWithAMismatchedPairAsItIs) {
    Rack r({{"shop_gun7"}});
    global.coina = 150;
    global.coinb = 2;
    r.open_and_wait();
    r.confirm();
    EXPECT_EQ(global.gun_num, 7);
    EXPECT_EQ(global.coina, 50);
    // The second counter pays its own share from whatever it held, and is not recomputed from the
    // first, which goes from 150 to 50.
    EXPECT_EQ(global.coinb, 2 - 100 * game::coin_twin_fraction);
    EXPECT_EQ(r.store().get("coina", -1), 50);
    EXPECT_EQ(r.store().get("coinb", -1), global.coinb);
    for (const std::string& line : r.tg->debug_lines())
        EXPECT_EQ(line.find("Miss match"), std::string::npos) << line;
}

TEST(RackGun, TheOpeningPressNeverBuys) {
    Rack r({{"shop_gun2"}});
    r.set_coins(50);
    // Pressed without a release, unlike tap, because opening and confirming share this key and a
    // held press must not count as both.
    r.key(global.Jkey, true);
    r.tg.step(typed + 20);  // held all through the typing and after
    r.key(global.Jkey, false);
    r.tg.step();
    EXPECT_EQ(r.item("shop_gun2")->active, 1);
    EXPECT_EQ(global.coina, 50);
    r.confirm();  // a fresh press does
    EXPECT_EQ(global.coina, 40);
}

// ---------------------------------------------------------------- ownership keys

TEST(RackGun, OwnsAGunOnlyWhenItsKeyHoldsOne) {
    struct Case {
        const char* what;
        int gun;
        const char* key;
        double value;  // NAN: missing
        const char* row;
    };
    // Only a stored 1 means owned; 99 and 2 still get the unlock row. Guns 1 and 3 show the select
    // row even with a 0 stored.
    for (const Case& c : std::vector<Case>{
             {"never bought", 7, "shop_gun7", NAN, "> Unlock (100 Coins)"},
             {"bought at the rack", 7, "shop_gun7", 1, "> Select"},
             {"bought in the upgrade room", 7, "shop_gun7", 99, "> Unlock (100 Coins)"},
             {"bought at the rack", 4, "shop_gun4", 1, "> Select"},
             {"some other value", 9, "shop_gun9", 2, "> Unlock (1000 Coins)"},
             {"always owned", 3, "shop_gun3", 0, "> Select"},
             {"always owned", 1, "shop_gun1", 0, "> Select"},
         }) {
        SCOPED_TRACE(std::string(c.key) + ", " + c.what);
        Rack r({{gun_kind(c.gun)}});
        // NAN is not equal even to itself, so isnan is the way to spot it. A missing key has to
        // stay apart from a stored 0.
        if (!std::isnan(c.value)) r.store().set(c.key, c.value);
        if (c.gun == 1) global.gun_num = 2;  // gun 1 is carried on a new save, off the rack
        // Gives gun 1 a frame to return to the rack now that another gun is carried; until then it
        // is out of the soldier's reach.
        r.tg.step();
        r.open_and_wait();
        EXPECT_TRUE(r.showed(c.row));
    }
}

// Selling writes 1 under the rack's key, which the upgrade room takes as its own gun 2
// being owned: it only asks whether "shop_gun7" is there.
TEST(RackGun, SellingWritesOneUnderItsKeyInTheFile) {
    // Declared outside the block so the folder outlives the first game, which ends with the block
    // before the second one opens the same save.
    test::TempFolder data;
    {
        Rack r({{"shop_gun7"}}, data.str());
        r.set_coins(100);
        r.open_and_wait();
        r.confirm();
        ASSERT_EQ(global.gun_num, 7);
    }
    test::TestGame again(test::TestGame::Real{eng::System::windows, 1920, 1080, data.str(), {}});
    again.load_room(rack_room({}));
    EXPECT_EQ(game::save_store().get("shop_gun7", -1), 1);
    // gun 7 is carried only until the next start, which puts back gun 1
    EXPECT_EQ(global.gun_num, 1);
    EXPECT_EQ(game::save_store().get("gun_num", -1), 1);
}

// ---------------------------------------------------------------- carrying a gun

TEST(RackGun, OnlyTheFourNumberedGunsFire) {
    for (const game::rack::Gun& g : game::rack::guns) {
        SCOPED_TRACE("rack gun " + std::to_string(g.number));
        // once carried, the gun leaves the rack and the soldier stands under nothing
        Rack r({{gun_kind(g.number)}});
        if (g.number == 1) global.gun_num = 2;
        // Marked as owned, so confirming selects the gun without coins and all nine go through the
        // same steps.
        r.store().set(gun_kind(g.number), 1);
        r.tg.step();
        r.open_and_wait();
        r.confirm();
        ASSERT_EQ(global.gun_num, g.number);
        r.tg.step(20);  // control comes back
        ASSERT_EQ(global.c_controll, 1);
        char_* p = r.player();
        EXPECT_EQ(p->guneffect, g.muzzle);
        // Guns 5 to 9 have no picture of their own here and share the first: gun 4 gives 4, gun 7
        // gives 1.
        const int picture = g.number <= 4 ? g.number : 1;
        EXPECT_EQ(p->C_sprite_gun, global.char_gun_aray[picture]);
        // Summed over frames, so a bullet that lives three frames adds three. Only zero or more
        // than zero means anything.
        int muzzles = 0, bullets = 0;
        r.key(global.Jkey, true);
        for (int k = 0; k < 60; ++k) {
            r.tg.step();
            for (gun_muzzle* m : r.tg->all<gun_muzzle>()) {
                ++muzzles;
                EXPECT_EQ(m->kind_name(), g.muzzle);
            }
            bullets += static_cast<int>(r.tg->all<gun_bullet>().size());
        }
        r.key(global.Jkey, false);
        r.tg.step();
        if (g.number <= 4) {
            EXPECT_GT(muzzles, 0);
            EXPECT_GT(bullets, 0);
        } else {
            EXPECT_EQ(muzzles, 0);
            EXPECT_EQ(bullets, 0);
        }
        // he plays on with it: still there, still in control
        EXPECT_EQ(r.player(), p);
        EXPECT_EQ(global.c_controll, 1);
    }
}

TEST(RackGun, TheCarriedGunLeavesTheRackAndComesBack) {
    // Gun 3 stands over the soldier and gun 1 sits 32 pixels to the left, so the fire key opens
    // gun 3.
    Rack r({{"shop_gun1", 32}, {"shop_gun3", stand_x}});
    auto* one = r.item_as<shop_gun>("shop_gun1");
    auto* three = r.item_as<shop_gun>("shop_gun3");
    ASSERT_TRUE(one && three);
    // a new save carries gun 1: it is off the rack, out of the soldier's reach
    EXPECT_FALSE(one->visible);
    EXPECT_EQ(one->y, shop_gun::off_rack_y);
    EXPECT_TRUE(three->visible);
    EXPECT_EQ(three->y, floor_y);
    r.open_and_wait();
    r.confirm();
    EXPECT_EQ(r.clicks(), 1);
    ASSERT_EQ(global.gun_num, 3);
    r.tg.step();
    // Looked up again after the swap, so the checks don't rest on pointers taken before it.
    one = r.item_as<shop_gun>("shop_gun1");
    three = r.item_as<shop_gun>("shop_gun3");
    EXPECT_TRUE(one->visible);
    EXPECT_EQ(one->y, floor_y);
    EXPECT_FALSE(three->visible);
    EXPECT_EQ(three->y, shop_gun::off_rack_y);
}

TEST(RackGun, TheCarriedGunCannotBeOpened) {
    // The gun is placed at the soldier's x, yet being carried it is off the rack, so the press
    // meets nothing and he keeps control.
    Rack r({{"shop_gun1"}});
    r.tap(global.Jkey);
    EXPECT_EQ(r.item("shop_gun1")->active, 0);
    EXPECT_EQ(global.c_controll, 1);
}

// Each item's own clicks: gun 1 clicks on left and right, the cheap guns never click.
TEST(RackGun, ClicksOnlyWhereTheItemDoes) {
    struct Case {
        int gun;
        // move_clicks covers one press left and one right together, so gun 1's 2 is one click for
        // each.
        int move_clicks, back_clicks;
    };
    for (const Case& c : std::vector<Case>{{1, 2, 1}, {2, 0, 0}, {3, 0, 1}, {7, 0, 1}}) {
        SCOPED_TRACE(c.gun);
        Rack r({{gun_kind(c.gun)}});
        if (c.gun == 1) global.gun_num = 2;
        r.tg.step();
        r.open_and_wait();
        r.tap(global.Akey);
        r.tap(global.Dkey);
        EXPECT_EQ(r.clicks(), c.move_clicks);
        r.back();
        // The mark has not moved since opening, so this is a running total: for gun 1, 2 from
        // moving and 1 from going back make 3.
        EXPECT_EQ(r.clicks(), c.move_clicks + c.back_clicks);
        EXPECT_EQ(r.item(gun_kind(c.gun))->active, 0);
    }
}

// ---------------------------------------------------------------- the stands

TEST(HealthStand, UpgradesThreeHeartsToFour) {
    Rack r({{"shop_heath"}});
    // The saved hearts and the global are set alike, so the stand and the soldier start from the
    // same level.
    r.store().set("hp", 3);
    global.char_hp = 3;
    r.set_coins(1000);
    r.open_and_wait();
    EXPECT_TRUE(r.showed("Extra Health Point  \n -HP Max: 3 -> 4"));
    // The stands write no space before Coins, while the guns' rows do, and showed compares
    // exactly.
    EXPECT_TRUE(r.showed("> Upgrade (1000Coins)"));
    r.confirm();
    EXPECT_EQ(global.char_hp, 4);
    // The upgrade reaches the soldier at once, raising both his present hearts and his maximum,
    // besides the global and the save.
    EXPECT_EQ(r.player()->hp, 4);
    EXPECT_EQ(r.player()->hpmax, 4);
    EXPECT_EQ(global.coina, 0);
    EXPECT_EQ(global.coinb, 0);
    EXPECT_EQ(r.store().get("hp", -1), 4);
    EXPECT_EQ(r.store().get("gun_num", -1), 1);
    EXPECT_EQ(r.store().get("coina", -1), 0);
    EXPECT_EQ(r.clicks(), 1);
    EXPECT_EQ(r.item("shop_heath")->active, 0);
}

TEST(HealthStand, AtFiveHeartsOnlyCloses) {
    Rack r({{"shop_heath"}});
    r.store().set("hp", 5);
    global.char_hp = 5;
    // More than the dearest heart step of 2000, so it is the full hearts and not a lack of coins
    // that stops the sale.
    r.set_coins(5000);
    r.open_and_wait();
    EXPECT_TRUE(r.showed("Extra Health Point  \n -Full 5 Hp "));
    EXPECT_TRUE(r.showed("> Select"));
    r.confirm();
    EXPECT_EQ(r.item("shop_heath")->active, 0);
    EXPECT_EQ(r.clicks(), 1);
    EXPECT_EQ(global.char_hp, 5);
    EXPECT_EQ(global.coina, 5000);
}

TEST(HealthStand, ShortOfCoinsSoundsAndStaysOpen) {
    Rack r({{"shop_heath"}});
    // A new save has 1 heart, whose step costs 100, so this is one coin short.
    r.set_coins(99);
    r.open_and_wait();
    EXPECT_TRUE(r.showed("> Upgrade (100Coins)"));
    r.confirm();
    EXPECT_EQ(r.errors(), 1);
    EXPECT_EQ(r.item("shop_heath")->active, 1);
    EXPECT_EQ(global.char_hp, 1);
    EXPECT_EQ(global.coina, 99);
}

TEST(BombStand, UpgradesSixtyToNinetyThenShowsTheTop) {
    Rack r({{"shop_heath1"}});
    r.store().set("bomb_dame", 60);
    global.boom_dame = 60;
    r.set_coins(400);
    r.open_and_wait();
    EXPECT_TRUE(r.showed("Bomb   \n -Dame: 60 -> 90"));
    EXPECT_TRUE(r.showed("> Upgrade (400Coins)"));
    r.confirm();
    EXPECT_EQ(global.boom_dame, 90);
    EXPECT_EQ(r.store().get("bomb_dame", -1), 90);
    EXPECT_EQ(r.store().get("gun_num", -1), 1);
    EXPECT_EQ(global.coina, 0);
    EXPECT_EQ(r.clicks(), 1);
    // Time for control to come back, without which the stand could not be opened a second time.
    r.tg.step(20);
    r.open_and_wait();
    // The top message is a different text, with two spaces and no colon, not the upgrade line with
    // new numbers.
    EXPECT_TRUE(r.showed("Bomb  \n -Dame 90"));
    EXPECT_TRUE(r.showed("> Select"));
}

TEST(BombStand, ReadsTheStoredLevel) {
    struct Case {
        int stored;
        double coins;
        const char* message;
        const char* row;
        int after;  // bomb damage after the confirm
    };
    // 200 coins just pay for the first step and 199 don't. At 120 the stand shows its fixed text
    // of 90, and confirming must not pull the damage down to that.
    for (const Case& c : std::vector<Case>{
             {30, 200, "Bomb   \n -Dame: 30 -> 60", "> Upgrade (200Coins)", 60},
             {30, 199, "Bomb   \n -Dame: 30 -> 60", "> Upgrade (200Coins)", 30},
             // reached in the upgrade room: the stand has nothing more to sell
             {120, 5000, "Bomb  \n -Dame 90", "> Select", 120},
         }) {
        SCOPED_TRACE(c.stored);
        Rack r({{"shop_heath1"}});
        r.store().set("bomb_dame", c.stored);
        global.boom_dame = c.stored;
        r.set_coins(c.coins);
        r.open_and_wait();
        EXPECT_TRUE(r.showed(c.message));
        EXPECT_TRUE(r.showed(c.row));
        r.confirm();
        EXPECT_EQ(global.boom_dame, c.after);
    }
}

// ---------------------------------------------------------------- the headquarters

TEST(RackInRoom0, EveryItemStandsAloneOnTheFloor) {
    test::TestGame tg(test::TestGame::Real{});
    tg.load_room("room0");
    tg.step(2);
    std::vector<menu_help*> items;
    for (int n = 1; n <= 9; ++n) {
        const eng::KindInfo* k = tg->registry().find(gun_kind(n));
        // Stops the test here if the gun is missing, since front on an empty list is undefined.
        ASSERT_EQ(tg->all(*k).size(), 1u) << gun_kind(n);
        items.push_back(static_cast<menu_help*>(tg->all(*k).front()));
    }
    ASSERT_EQ(tg->all<shop_heath>().size(), 1u);
    ASSERT_EQ(tg->all<shop_heath1>().size(), 1u);
    items.push_back(tg->all<shop_heath>().front());
    items.push_back(tg->all<shop_heath1>().front());
    const double room_w = tg->room_width();
    for (std::size_t a = 0; a < items.size(); ++a) {
        const auto* s = dynamic_cast<shop_gun*>(items[a]);
        // The carried gun has been moved off the rack, so its y is not its place in the room; yset
        // holds that. The two stands are no shop_gun, the cast gives null, and their own y is
        // used.
        const double y = s ? s->yset : items[a]->y;
        EXPECT_EQ(y, 160) << items[a]->kind_name();
        EXPECT_GT(items[a]->x, 0);
        EXPECT_LT(items[a]->x, room_w);
        // the soldier's talk line at an item's x meets that item only
        for (std::size_t b = 0; b < items.size(); ++b) {
            if (a == b) continue;
            const eng::Box box = items[b]->bbox();
            // The left edge counts and the right one doesn't, so boxes that touch don't both
            // match: at x 64 a box from 48 to 64 is missed and one from 64 to 80 is met. Only x is
            // compared, so the carried gun's changed height doesn't matter.
            EXPECT_FALSE(box.left <= items[a]->x && items[a]->x < box.right)
                << items[a]->kind_name() << " stands under " << items[b]->kind_name();
        }
    }
}

}  // namespace
