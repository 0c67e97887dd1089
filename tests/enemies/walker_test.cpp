// The base walker with the real soldier: sight, anger, calm-down, the look-around,
// walls and ledges, and a shot turning a calm dog on the soldier.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/enemy_room.h"
#include "game/enemies/enemy.h"
#include "game/globals.h"
#include "game/player/char_.h"

using enemy_test::make_angry;
using enemy_test::World;

namespace {

bool sprite_is(const eng::Instance& i, const char* name) {
    return i.sprite && i.sprite->name == name;
}

/** The row with the soldier and the dog's floor; the soldier stands at column col. */
std::vector<std::string> corridor(int player_col, int wall_col = -1) {
    std::vector<std::string> rows{
        "#..............................#",
        "#..............................#",
        "#..............................#",
        "################################",
    };
    rows[2][player_col] = 'P';
    if (wall_col >= 0) rows[2][wall_col] = '#';
    return rows;
}
constexpr double corridor_floor = 48;

}  // namespace

TEST(WalkerSight, SeesTheSoldierAheadWithinRangeAndWithNothingBetween) {
    struct Case {
        const char* name;
        int player_col;
        int wall_col;
        bool angry;
    };
    // The dog stands at x = 56, facing right.
    const Case cases[] = {
        {"ahead, 80 px away", 8, -1, true},
        {"ahead, 160 px away", 13, -1, false},
        {"behind", 1, -1, false},
        {"ahead behind a wall", 8, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(corridor(c.player_col, c.wall_col));
        auto* dog = static_cast<obj_dog*>(w.spawn("obj_dog", 56, corridor_floor));
        w.step(2);
        EXPECT_EQ(dog->angry(), c.angry ? 1 : 0);
        EXPECT_DOUBLE_EQ(dog->speed, c.angry ? 1.5 : 1);
        EXPECT_EQ(sprite_is(*dog, "sprite_dog_run_angry"), c.angry);
    }
}

TEST(WalkerSight, CalmsDownGlidesLooksAroundAndWalksOn) {
    World w(corridor(8));
    auto* dog = static_cast<obj_dog*>(w.spawn("obj_dog", 56, corridor_floor));
    w.step(2);
    ASSERT_EQ(dog->angry(), 1);
    // Without the soldier nothing keeps it angry.
    w.game().first<char_>()->destroy();
    int steps = 0;
    while (dog->angry() == 1 && steps < 60) {
        w.step();
        ++steps;
    }
    ASSERT_EQ(dog->angry(), 0);
    EXPECT_TRUE(sprite_is(*dog, "sprite_dog_idle"));
    EXPECT_EQ(dog->triger, 0);
    EXPECT_GT(dog->omega, 0.9);  // gliding on the way it faced

    const double x = dog->x;
    w.step(25);
    EXPECT_EQ(dog->omega, 0);
    EXPECT_GT(dog->x, x + 5);  // the glide carried it on
    const double stopped = dog->x;
    w.step(5);
    EXPECT_NEAR(dog->x, stopped, 0.01);  // and then it stands, looking around

    for (int s = 0; s < 200 && sprite_is(*dog, "sprite_dog_idle"); ++s) w.step();
    EXPECT_TRUE(sprite_is(*dog, "sprite_dog_run"));
    EXPECT_DOUBLE_EQ(std::abs(dog->speed), 1);
}

TEST(WalkerSight, TheLookAroundSeesBehindOnlyInItsSecondFrame) {
    struct Case {
        const char* name;
        double frame;
        int player_col;
        double speed;  // after the step; 1: still calm
    };
    // The dog stands at x = 120, facing right.
    const Case cases[] = {
        {"looking back at the soldier behind", 1.2, 4, -1.5},
        {"looking ahead, the soldier behind", 0.2, 4, 1},
        {"looking ahead again, the soldier ahead", 2.5, 11, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(corridor(c.player_col));
        auto* dog = static_cast<obj_dog*>(w.spawn("obj_dog", 120, corridor_floor));
        dog->enter(obj_dog::State::looking_around);
        dog->image_index = c.frame;
        dog->image_speed = 0;
        w.step();
        EXPECT_DOUBLE_EQ(dog->speed, c.speed);
        EXPECT_EQ(dog->angry(), c.speed == 1 ? 0 : 1);
    }
}

// Walls on both sides of a short floor: the left wall's face at x = 16, the right
// wall's at x = 112. The dog's box reaches 7 px to each side of its origin.
const std::vector<std::string> walled_pen{
    "#......#",
    "#......#",
    "########",
};
constexpr double pen_left_face = 16, pen_right_face = 112, pen_floor = 32, dog_half_width = 7;

TEST(WalkerWall, TurnsAtAWallLessThanAPixelAwayOnEitherSide) {
    struct Case {
        double dir;  // walking toward the wall on this side
        double gap;  // px between its box and the wall's face
        bool turns;
    };
    // A body pressed against a wall rests about half a pixel off it.
    const Case cases[] = {
        {-1, 0, true},   {-1, 0.25, true}, {-1, 0.5, true}, {-1, 0.52, true}, {-1, 0.75, true},
        {-1, 1, false},  {-1, 1.5, false}, {1, 0, true},    {1, 0.25, true},  {1, 0.5, true},
        {1, 0.52, true}, {1, 0.75, true},  {1, 1, false},   {1, 1.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.dir < 0 ? "left" : "right") << " wall, gap " << c.gap);
        World w(walled_pen);
        const double x = c.dir < 0 ? pen_left_face + dog_half_width + c.gap
                                   : pen_right_face - dog_half_width - c.gap;
        auto* dog = static_cast<obj_dog*>(w.spawn("obj_dog", x, pen_floor));
        ASSERT_DOUBLE_EQ(c.dir < 0 ? dog->bbox().left : dog->bbox().right,
                         c.dir < 0 ? pen_left_face + c.gap : pen_right_face - c.gap);
        dog->speed = c.dir;
        w.step();
        EXPECT_DOUBLE_EQ(dog->speed, c.turns ? -c.dir : c.dir);
    }
}

TEST(WalkerWall, PacesBetweenTwoWallsInsteadOfPressingIntoOne) {
    for (double dir : {-1.0, 1.0}) {
        SCOPED_TRACE(dir < 0 ? "setting off left" : "setting off right");
        World w(walled_pen);
        auto* dog = static_cast<obj_dog*>(w.spawn("obj_dog", 64.5, pen_floor));
        dog->speed = dir;
        int turns = 0;
        double lo = dog->x, hi = dog->x;
        for (int s = 0; s < 400; ++s) {
            const double before = dog->speed;
            w.step();
            if (dog->speed != before) ++turns;
            lo = std::min(lo, dog->x);
            hi = std::max(hi, dog->x);
        }
        // Each way across the pen takes some 80 steps.
        EXPECT_GE(turns, 4);
        EXPECT_LT(lo, pen_left_face + dog_half_width + 1);
        EXPECT_GT(hi, pen_right_face - dog_half_width - 1);
    }
}

TEST(WalkerLedge, StandsAtALedgeTowardTheSoldierAndTurnsAwayFromOne) {
    // A raised floor (top at y = 48) ending at x = 144, the low floor at y = 64.
    std::vector<std::string> base{
        "#.......................#", "#.......................#", "#.......................#",
        "#########...............#", "#########################",
    };
    struct Case {
        const char* name;
        int player_row, player_col;
        bool parks;
    };
    const Case cases[] = {
        {"the soldier below, ahead", 3, 16, true},
        {"the soldier behind", 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows = base;
        rows[c.player_row][c.player_col] = 'P';
        World w(rows);
        auto* dog = static_cast<obj_dog*>(w.spawn("obj_dog", 88, 48));
        w.settle(*dog);
        make_angry(*dog, 1);
        w.step(45);
        EXPECT_NEAR(dog->y, 48, 1);  // never over the edge
        if (c.parks) {
            EXPECT_TRUE(sprite_is(*dog, "sprite_dog_park"));
            const double x = dog->x;
            EXPECT_GT(x, 130);
            w.step(4);
            EXPECT_NEAR(dog->x, x, 0.01);
        } else {
            EXPECT_LT(dog->speed, 0);
        }
    }
}

TEST(WalkerLedge, SeenOnlyThroughAWallAtCalmDownItStaysAngryForGood) {
    // The dog's floor ends at x = 112; across the pit a block stands at eye height
    // between it and the soldier, who is within sight range of the ledge.
    const std::vector<std::string> rows{
        "#.............................#", "#.............................#",
        "#.........#.P.................#", "#######...#####################",
        "###############################",
    };
    World w(rows);
    auto* dog = static_cast<obj_dog*>(w.spawn("obj_dog", 56, 48));
    w.settle(*dog);
    dog->hit = 1;  // as a shot leaves it
    w.step();
    ASSERT_EQ(dog->angry(), 1);
    EXPECT_DOUBLE_EQ(dog->speed, 1.5);
    w.step(300);
    EXPECT_EQ(dog->angry(), 1);
    EXPECT_EQ(dog->alarm[0], -1);
    EXPECT_TRUE(sprite_is(*dog, "sprite_dog_park"));
}

TEST(WalkerShotAnswer, ABulletTurnsACalmDogOnTheSoldierOnlyIfItStepsAfterTheShots) {
    struct Case {
        const char* name;
        int step_group;  // -1: as the kind sets it
        bool turns;
    };
    const Case cases[] = {
        {"as enemies are made", -1, true},
        // Stepping in creation order, before the bullet, its draw clears the hit unseen.
        {"in plain creation order", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(corridor(3));
        w.arrive();
        char_* soldier = w.game().first<char_>();
        ASSERT_NE(soldier, nullptr);
        // Walking away from him, so it cannot see him.
        auto* dog = static_cast<obj_dog*>(w.spawn("obj_dog", soldier->x + 40, corridor_floor));
        if (c.step_group >= 0) dog->step_group = c.step_group;
        const double hp = dog->hp;
        w.hold(global.Jkey);
        for (int s = 0; s < 30 && dog->hp == hp; ++s) w.step();
        ASSERT_LT(dog->hp, hp);  // the bullet reached it
        w.step();
        EXPECT_EQ(dog->angry(), c.turns ? 1 : 0);
        EXPECT_EQ(dog->triger, c.turns ? 1 : 0);
        EXPECT_DOUBLE_EQ(dog->speed, c.turns ? -1.5 : 1);
    }
}

TEST(WalkerStomp, TheSoldierLandingOnADogKnocksItOutWithItsHp) {
    World w(corridor(10));
    w.arrive();
    char_* soldier = w.game().first<char_>();
    ASSERT_NE(soldier, nullptr);
    soldier->hp = 3;
    soldier->y = corridor_floor - 30;
    soldier->body->set_position(soldier->x, soldier->y);
    // It walks in under him while he falls.
    auto* dog = static_cast<obj_dog*>(w.spawn("obj_dog", soldier->x - 10, corridor_floor));
    dog->hp = 55;
    int steps = 0;
    while (w.count("obj_dog_flip") == 0 && steps < 40) {
        w.step();
        ++steps;
    }
    ASSERT_EQ(w.count("obj_dog_flip"), 1);
    EXPECT_EQ(w.count("obj_dog"), 0);
    EXPECT_DOUBLE_EQ(dynamic_cast<game::Enemy*>(w.one("obj_dog_flip"))->hp, 55);
    w.step(2);
    EXPECT_LT(soldier->body->vy(), 0);  // the bounce
}
