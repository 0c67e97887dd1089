// The tutorial's soldier in small rooms: the bomb after the stomp, the fade after the
// coin, the shots while idle, the Android event, and that no turn of the fight leaves
// him waiting for ever.
#include <gtest/gtest.h>

#include "enemies/enemy_room.h"
#include "engine/input/keycodes.h"
#include "game/enemies/enemy.h"
#include "game/globals.h"
#include "game/player/tutorial/char_tutorrial.h"
#include "game/startup/fades.h"
#include "support/test_game.h"

using enemy_test::Tally;
using enemy_test::World;

namespace {

constexpr double floor_y = 64;
// A flat floor 20 tiles wide between two walls.
const std::vector<std::string> flat{
    "#..................#", "#..................#", "#..................#",
    "#..................#", "####################",
};

char_tutorrial* tutor_at(World& w, double x, const std::string& act, double facing = 1) {
    auto* t = static_cast<char_tutorrial*>(w.spawn("char_tutorrial", x, floor_y));
    t->act = act;
    t->image_xscale = facing;
    return t;
}

int fades(World& w) {
    return w.count("room_go_to_black");
}

}  // namespace

TEST(Tutorial, TheBombDropsAtTheTenthWalkStepUnlessTheFightEndsFirst) {
    struct Case {
        const char* name;
        double facing;
        int dog_dies_at;  // walk step at which the dog runs out of hp; 0 for never
        int bombs;
    };
    const Case cases[] = {
        {"walking right", 1, 0, 1},
        {"walking left", -1, 0, 1},
        {"the dog dies at step 5", 1, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(flat);
        char_tutorrial* t = tutor_at(w, 160, "walk", c.facing);
        // far off, walking away: the fight is on but nothing else happens
        auto* dog = static_cast<game::Enemy*>(w.spawn("obj_dog1", 290, floor_y));
        w.settle(*t);
        t->act = "walk";
        t->bomb_count = 0;
        Tally bombs(w.game(), {"char_boom"});
        for (int s = 1; s <= 20; ++s) {
            if (s == c.dog_dies_at) dog->hp = 0;
            w.step();
            bombs.look();
            if (s == 9) {
                EXPECT_EQ(bombs.made("char_boom"), 0);
            }
            if (s == 10 && c.bombs == 1) {
                ASSERT_EQ(bombs.made("char_boom"), 1);
                eng::Instance* bomb = w.one("char_boom");
                EXPECT_NEAR(bomb->x, t->x, 1.5);
                EXPECT_EQ(bomb->depth, t->depth - 1);
            }
        }
        EXPECT_EQ(bombs.made("char_boom"), c.bombs);
        if (c.bombs == 1) {
            // he walks on at a pixel a step in his facing
            EXPECT_NEAR(t->body->vx(), c.facing, 1e-6);
        } else {
            EXPECT_EQ(t->act, "stop");
        }
    }
}

TEST(Tutorial, TheFadeToTheFirstLevelStartsThirtyStepsAfterTheLastCoin) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        double coin_x;     // 0: no coin
        int coin_taken;    // step after which the coin is taken away; 0: it stays
        int fade_at_step;  // the step that makes the fade
    };
    const Case cases[] = {
        {"no coin left", flat, 0, 0, 30},
        {"the coin taken after 12 steps", flat, 250, 12, 42},
        // walled off from him: he gives up on it and stands
        {"a coin he cannot reach",
         {"#..................#", "#..................#", "#............#.....#",
          "#............#.....#", "####################"},
         250,
         0,
         char_tutorrial::coin_patience + 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(c.rows);
        char_tutorrial* t = tutor_at(w, 80, "stop");
        eng::Instance* coin = c.coin_x > 0 ? w.spawn("obj_coin1", c.coin_x, floor_y - 8) : nullptr;
        int made_at = 0;
        for (int s = 1; s <= c.fade_at_step + 5 && made_at == 0; ++s) {
            w.step();
            if (s == c.coin_taken) coin->destroy();
            if (fades(w) > 0) made_at = s;
        }
        ASSERT_EQ(made_at, c.fade_at_step);
        auto* fade = static_cast<room_go_to_black*>(w.one("room_go_to_black"));
        EXPECT_EQ(fade->room_go, 5);
        EXPECT_NEAR(fade->x, t->x, 1.5);
        EXPECT_NEAR(t->body->vx(), 0, 1e-6);
        w.step(5);
        EXPECT_EQ(fades(w), 1);
    }
}

TEST(Tutorial, AJumpThatMissesTurnsHimToTheDogAndHeJumpsAgain) {
    World w(flat);
    // it comes from behind, where he does not look
    auto* dog = static_cast<obj_dog*>(w.spawn("obj_dog1", 60, floor_y));
    char_tutorrial* t = tutor_at(w, 200, "stay");
    w.settle(*t);
    ASSERT_LT(dog->x, t->x - 48);
    t->act = "jump";
    w.step(10);
    EXPECT_EQ(t->act, "idle");
    EXPECT_EQ(t->image_xscale, -1);
    Tally flips(w.game(), {"obj_dog_flip1"});
    for (int s = 0; s < 400 && flips.made("obj_dog_flip1") == 0; ++s) {
        w.step();
        flips.look();
    }
    EXPECT_EQ(flips.made("obj_dog_flip1"), 1);
    EXPECT_EQ(t->act, "walk");
}

TEST(Tutorial, ADogLostToWaterStillEndsTheFight) {
    World w({"#..................#", "#..................#", "#..................#",
             "#..................#", "###########~~~~~####"});
    char_tutorrial* t = tutor_at(w, 80, "idle");
    w.spawn("obj_dog1", 13 * 16 + 8, 72);
    Tally coins(w.game(), {"obj_coin1"});
    int fade_at = 0;
    for (int s = 1; s <= 60 && fade_at == 0; ++s) {
        w.step();
        coins.look();
        if (fades(w) > 0) fade_at = s;
    }
    EXPECT_EQ(coins.made("obj_coin1"), 0);
    EXPECT_EQ(t->act, "stop");
    EXPECT_GT(fade_at, 0);
}

TEST(Tutorial, IdleHeShootsEverySixStepsForFourteenWhateverGunOneIsWorth) {
    World w(flat);
    global.Gun1_dame = 40;
    char_tutorrial* t = tutor_at(w, 80, "idle");
    EXPECT_EQ(global.Gun1_dame, 14);
    t->act = "idle";
    // a knocked-out dog does not make him jump, it only takes the shots
    auto* dog = static_cast<game::Enemy*>(w.spawn("obj_dog_flip1", 200, floor_y));
    dog->hp = 900;
    const double hp = dog->hp;
    Tally shots(w.game(), {"gun3effect1"});
    for (int s = 0; s < 60; ++s) {
        w.step();
        shots.look();
    }
    EXPECT_EQ(shots.made("gun3effect1"), 10);
    const double taken = hp - dog->hp;
    EXPECT_GT(taken, 0);
    EXPECT_DOUBLE_EQ(std::fmod(taken, 14), 0);
    EXPECT_EQ(t->act, "idle");
}

TEST(Tutorial, EnteringSendsItsEventOnAndroidOnly) {
    struct Case {
        eng::System system;
        int events;
    };
    for (Case c : {Case{eng::System::windows, 0}, Case{eng::System::android, 1},
                   Case{eng::System::ios, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.system));
        test::TestGame tg(test::TestGame::Real{c.system, 1920, 1080, "", {}});
        tg.load_room("tutorial");
        tg.step();
        int sent = 0;
        for (const auto& call : tg->service_calls())
            if (call.service == "analytics" && !call.args.empty() &&
                call.args[0] == "enter_tutorial") {
                ++sent;
                EXPECT_EQ(call.args, (std::vector<std::string>{"enter_tutorial", "", "", ""}));
            }
        EXPECT_EQ(sent, c.events);
    }
}

TEST(Tutorial, EscapeRestartsTheGame) {
    test::TestGame tg(test::TestGame::Real{});
    tg.load_room("tutorial");
    tg.step(5);
    tg->input().queue(eng::InputEvent{eng::InputEvent::Type::key_down, eng::key::escape});
    tg.step(2);
    EXPECT_EQ(tg->room_name(), "room_start");
}
