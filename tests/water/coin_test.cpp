// Coins: the pop, the pickup into the coin pair, the sparkle, water and leaving the room.
#include <gtest/gtest.h>

#include "game/level/coins/obj_coin5.h"
#include "game/level/water/watter_blast_effect.h"
#include "game/startup/coins.h"
#include "water_fixture.h"

namespace {

using water_test::Placed;

const char* const coin_kinds[] = {"obj_coin5", "obj_coin1", "obj_coin2"};

obj_coin5* make_coin(water_test::Game& g, const std::string& kind, double x, double y) {
    // The cast is unchecked and holds because the kinds passed in all belong to the obj_coin5
    // family, as EveryCoinKindIsFoundAsAnObjCoin5 confirms. Any other kind name would give a bad
    // pointer.
    return static_cast<obj_coin5*>(g.tg->create(kind, x, y));
}

/** Ground from x0 to x1 with its top at y. */
void add_floor(std::vector<Placed>& objects, double x0, double x1, double y) {
    // Blocks are placed 16 apart and x1 is excluded, so 0 to 320 gives 20 blocks, the last at 304.
    for (double x = x0; x < x1; x += 16) objects.push_back({"block", x, y});
}

TEST(Coin, PopsUpAndSettlesOnTheGround) {
    for (const char* kind : coin_kinds) {
        SCOPED_TRACE(kind);
        water_test::Game g;
        std::vector<Placed> objects;
        add_floor(objects, 0, 320, 128);
        g.load(water_test::room(320, 160, objects));
        obj_coin5* coin = make_coin(g, kind, 100, 110);
        // y grows downwards, so the highest point is the smallest y. Starting from 110, the hop
        // has to pass above 98.
        double highest = coin->y;
        for (int i = 0; i < 120; ++i) {
            g.tg.step();
            highest = std::min(highest, coin->y);
        }
        EXPECT_LT(highest, 110 - 12);        // a visible hop
        EXPECT_NEAR(coin->y, 128 - 5, 1.5);  // resting on the floor
        EXPECT_TRUE(coin->alive());
        EXPECT_FALSE(coin->is_sparkle());
    }
}

TEST(Coin, IsCreditedOnceAndTurnsIntoASparkleThatGoes) {
    for (const char* kind : coin_kinds) {
        SCOPED_TRACE(kind);
        water_test::Game g;
        std::vector<Placed> objects;
        add_floor(objects, 0, 320, 128);
        objects.push_back({"char", 100, 128});
        g.load(water_test::room(320, 160, objects));
        // 40 and 5 form a matching pair, the twin being an eighth, so one pickup has to move both
        // halves together.
        global.coina = 40;
        global.coinb = 5;
        obj_coin5* coin = make_coin(g, kind, 100, 120);
        g.tg.step();
        EXPECT_TRUE(coin->is_sparkle());
        EXPECT_EQ(coin->depth, -99);
        // the sparkle keeps touching the player while it plays
        g.tg.step(3);
        // Four frames of contact have passed, yet the count is 41 and not 44: only the first touch
        // pays.
        EXPECT_EQ(global.coina, 41);
        EXPECT_EQ(global.coinb, 5 + game::coin_twin_fraction);
        EXPECT_EQ(g.sounds("s_coin"), 1);
        const eng::Handle h = coin->handle();  // the coin itself is freed once it is gone
        g.tg.step(60);
        EXPECT_FALSE(g.tg->get(h));
        EXPECT_EQ(global.coina, 41);
    }
}

TEST(Coin, EachCoinCountsOnceAndASparkleNever) {
    water_test::Game g;
    std::vector<Placed> objects;
    add_floor(objects, 0, 320, 128);
    objects.push_back({"char", 100, 128});
    g.load(water_test::room(320, 160, objects));
    make_coin(g, "obj_coin5", 98, 120);
    make_coin(g, "obj_coin1", 102, 120);
    // Turned into a sparkle before the first step, so it overlaps the player without paying; three
    // coins made give a total of 2.
    make_coin(g, "obj_coin2", 100, 116)->sparkle();  // spoiled before anyone touched it
    g.tg.step(90);
    EXPECT_EQ(global.coina, 2);
    EXPECT_EQ(global.coinb, 2 * game::coin_twin_fraction);
    EXPECT_TRUE(game::coins_match());
    EXPECT_EQ(g.count<obj_coin5>(), 0);
}

TEST(Coin, EveryCoinKindIsFoundAsAnObjCoin5) {
    water_test::Game g;
    std::vector<Placed> objects;
    add_floor(objects, 0, 320, 128);
    g.load(water_test::room(320, 160, objects));
    const eng::KindInfo& coin_family = *g.tg->registry().find("obj_coin5");
    double x = 40;
    std::vector<eng::Instance*> made;
    for (const char* kind : coin_kinds) {
        SCOPED_TRACE(kind);
        obj_coin5* coin = make_coin(g, kind, x, 120);
        made.push_back(coin);
        x += 40;
        EXPECT_TRUE(coin->is_a(coin_family));
        // No step is run in this test, so each coin is still where it was made, 40 apart from the
        // next, and the point query can hit only that one.
        EXPECT_EQ(g.tg->collision().point(coin->x, coin->y, coin_family, false, nullptr), coin);
    }
    // The comparison includes the order: the family list has to return the coins as they were
    // created.
    EXPECT_EQ(g.tg->all(coin_family), made);
    EXPECT_EQ(g.count<obj_coin5>(), 3);
}

TEST(Coin, NoPlayerNoCreditAndSoundOffIsSilent) {
    water_test::Game g;
    std::vector<Placed> objects;
    add_floor(objects, 0, 320, 128);
    objects.push_back({"char", 200, 128});
    g.load(water_test::room(320, 160, objects));
    global.sfx = 0;
    obj_coin5* far = make_coin(g, "obj_coin5", 60, 120);
    // This coin lies on the player and is credited, so the silence checked below is due to the
    // sound setting and not to a missed pickup.
    make_coin(g, "obj_coin5", 200, 120);
    g.tg.step(90);
    EXPECT_TRUE(far->alive());
    EXPECT_FALSE(far->is_sparkle());
    EXPECT_EQ(global.coina, 1);
    EXPECT_EQ(g.sounds("s_coin"), 0);
}

TEST(Coin, DroppedOverWaterIsLostWithASplashAndNoCredit) {
    for (bool sparkling : {false, true}) {
        SCOPED_TRACE(sparkling ? "a sparkle" : "a coin");
        water_test::Game g;
        std::vector<Placed> objects;
        water_test::add_pool(objects, 96, 112, 3);
        g.load(water_test::room(320, 240, objects));
        obj_coin5* coin = make_coin(g, "obj_coin5", 120, 100);
        if (sparkling) {
            // thrown down so it reaches the water before its sparkle ends
            coin->sparkle();
            coin->body->set_velocity(0, 6);
        }
        const eng::Handle h = coin->handle();  // the coin itself is freed once it is gone
        // Has to stop the test on failure, as the splash checks make sense only once the coin has
        // gone.
        ASSERT_TRUE(g.tg.step_until_gone(h, 60));
        auto splashes = g.tg->all<watter_blast_effect>();
        ASSERT_EQ(splashes.size(), 1u);
        EXPECT_NEAR(splashes[0]->x, 120, 0.5);
        // The splash has to sit exactly at 112, the height given to the pool, and not wherever the
        // coin happened to be when it touched.
        EXPECT_EQ(splashes[0]->y, 112);
        EXPECT_EQ(global.coina, 0);
    }
}

TEST(Coin, OneThatLeavesTheRoomIsRemoved) {
    struct Case {
        const char* what;
        double x, y, vx;
    };
    for (const Case& c : std::vector<Case>{
             {"falls out of the bottom", 100, 140, 0},
             {"flies out of the right side", 300, 60, 4},
             {"flies out of the left side", 20, 60, -4},
         }) {
        SCOPED_TRACE(c.what);
        water_test::Game g;
        // There is no floor and no water, so leaving the room is what has to remove the coin, and
        // the splash count has to stay at 0.
        g.load(water_test::room(320, 160, {}));
        obj_coin5* coin = make_coin(g, "obj_coin5", c.x, c.y);
        coin->body->set_velocity(c.vx, 0);
        const eng::Handle h = coin->handle();  // the coin itself is freed once it is gone
        EXPECT_TRUE(g.tg.step_until_gone(h, 240));
        EXPECT_EQ(g.count<watter_blast_effect>(), 0);
        EXPECT_EQ(global.coina, 0);
    }
}

TEST(Coin, AboveTheRoomItComesBack) {
    water_test::Game g;
    std::vector<Placed> objects;
    add_floor(objects, 0, 320, 64);
    g.load(water_test::room(320, 160, objects));
    // Created 60 above the top edge. Unlike the other three sides, the top must not remove the
    // coin: it falls back in and rests near 59 on the floor at 64.
    obj_coin5* coin = make_coin(g, "obj_coin5", 100, -60);
    g.tg.step(240);
    ASSERT_TRUE(coin->alive());
    EXPECT_NEAR(coin->y, 64 - 5, 1.5);
}

TEST(Coin, FreezesWhilePausedAndGoesOnAfter) {
    water_test::Game g;
    // Without a floor the coin is still moving when the pause begins and after it ends, so an
    // unchanged y can only mean that it is frozen.
    g.load(water_test::room(320, 160, {}));
    obj_coin5* coin = make_coin(g, "obj_coin5", 100, 40);
    g.tg.step(5);
    global.c_gamepause = 1;
    // One step passes before y is noted, so that the pause has taken hold; the 30 steps after it
    // may not move the coin at all.
    g.tg.step();
    double y = coin->y;
    g.tg.step(30);
    EXPECT_FALSE(coin->active());
    EXPECT_EQ(coin->y, y);
    global.c_gamepause = 0;
    // Clearing the flag is followed by waking the instances explicitly, since the pause had made
    // the coin inactive.
    g.tg->activate_all();
    g.tg.step(10);
    EXPECT_NE(coin->y, y);
}

}  // namespace

namespace {

TEST(Coin, TheRealSoldierCollectsIt) {
    test::TestGame tg(test::TestGame::Real{});
    std::vector<Placed> objects;
    add_floor(objects, 0, 320, 128);
    objects.push_back({"char", 100, 128});
    tg.load_room(water_test::room(320, 160, objects));
    // The soldier gets 30 frames to settle. Only then are the coins zeroed and his position read,
    // so the coin is dropped where he really stands.
    tg.step(30);
    global.coina = 0;
    global.coinb = 0;
    auto soldiers = tg->all(*tg->registry().find("char"));
    ASSERT_EQ(soldiers.size(), 1u);
    eng::Instance* player = soldiers[0];
    auto* coin = static_cast<obj_coin5*>(tg->create("obj_coin5", player->x, player->y - 12));
    const eng::Handle h = coin->handle();  // the coin itself is freed once it is gone
    tg.step(90);
    EXPECT_FALSE(tg->get(h));
    EXPECT_EQ(global.coina, 1);
    EXPECT_EQ(global.coinb, game::coin_twin_fraction);
}

}  // namespace
