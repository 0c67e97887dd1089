// The leaping spiked head: straight up, turned toward the soldier, and down again as a
// fresh walking spiked head.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemies/heads/spine_heads.h"
#include "heads/heads_room.h"

using namespace heads_test;

namespace {

// Draws a room 32 columns wide with its floor on row 5 and puts the soldier in row 4, standing on
// it. col has to stay within 1 to 30, or his mark would replace a wall tile.
std::vector<std::string> floor_with_soldier(int col) {
    std::vector<std::string> rows{
        "#..............................#", "#..............................#",
        "#..............................#", "#..............................#",
        "#..............................#", "################################",
    };
    rows[4][col] = 'P';
    return rows;
}
// The top of row 5 at 16 px a tile: 5 * 16 = 80.
constexpr double floor_y = 80;

}  // namespace

TEST(LeapingHead, LeapsStraightUpAtTheSoldierAndLandsWalkingWithAFull100Hp) {
    struct Case {
        const char* name;
        int soldier_col;
        double dir;
    };
    for (Case c : {Case{"soldier to its left", 2, -1}, Case{"soldier to its right", 28, 1}}) {
        SCOPED_TRACE(c.name);
        World w(floor_with_soldier(c.soldier_col));
        ready_soldier(w);
        auto* leap = static_cast<obj_dog*>(w.spawn("obj_spine_head_jump", 240, floor_y));
        leap->depth = 3;
        EXPECT_DOUBLE_EQ(leap->hp, 100);
        EXPECT_DOUBLE_EQ(leap->speed, c.dir);
        EXPECT_EQ(leap->image_xscale, c.dir);
        EXPECT_EQ(sounds(w, "s_obj_spine_jump", 51), 1);

        double top = floor_y;
        obj_spine_head* head = nullptr;
        for (int s = 1; s <= 200 && !head; ++s) {
            w.step();
            if (s == 10) {  // as a shot in the air leaves it
                // Scars the leaping form in mid-air, so the 100 hp checked after the landing
                // cannot be a value carried over from it.
                leap->hp = 40;
                leap->hit = 1;
            }
            // The leaping form is gone by the time the walking one is found, so leap may be read
            // only while head is still null.
            head = w.game().first<obj_spine_head>();
            if (!head) {
                top = std::min(top, leap->y);
                ASSERT_NEAR(leap->x, 240, 0.01);
                EXPECT_TRUE(sprite_is(*leap, "spr_spine_head_jump"));
            }
        }
        ASSERT_NE(head, nullptr);
        EXPECT_LT(top, floor_y - 30);  // a real leap
        EXPECT_EQ(w.count("obj_spine_head_jump"), 0);
        EXPECT_DOUBLE_EQ(head->hp, 100);
        EXPECT_DOUBLE_EQ(head->speed, c.dir);
        EXPECT_EQ(head->image_xscale, c.dir);
        EXPECT_EQ(head->depth, 3);
        EXPECT_NEAR(head->x, 240, 0.01);
        EXPECT_NEAR(head->y, floor_y, 1);
        // Measured after the landing: 20 steps at 1 px each must carry it 20 px toward the
        // soldier's side.
        const double x = head->x;
        w.step(20);
        EXPECT_NEAR(head->x, x + 20 * c.dir, 0.1);
    }
}

TEST(LeapingHead, LandingComesBeforeDyingInTheSameStep) {
    struct Case {
        const char* name;
        double vy;  // px per step as the step begins, its feet on the floor
        bool lands;
    };
    // Both cases begin with hp -5 and differ only in vertical speed. Moving down, the head lands
    // and is replaced, so its negative hp costs it nothing; moving up, it cannot land and dies
    // with a coin and a burst.
    for (Case c : {Case{"coming down", 2, true}, Case{"going up", -2, false}}) {
        SCOPED_TRACE(c.name);
        World w(floor_with_soldier(2));
        eng::Instance* leap = w.spawn("obj_spine_head_jump", 240, floor_y);
        enemy(leap).hp = -5;
        leap->body->set_velocity(0, c.vy);
        Tally t(w.game(), {"obj_coin1", "obj_dog_die_effect", "obj_spine_head"});
        w.step();
        t.look();
        EXPECT_EQ(w.count("obj_spine_head_jump"), 0);
        EXPECT_EQ(t.made("obj_spine_head"), c.lands ? 1 : 0);
        EXPECT_EQ(t.made("obj_coin1"), c.lands ? 0 : 1);
        EXPECT_EQ(t.made("obj_dog_die_effect"), c.lands ? 0 : 1);
        if (c.lands) {
            // The new head starts from its own full hp, not from the -5 of the form it replaces.
            EXPECT_DOUBLE_EQ(enemy(w.one("obj_spine_head")).hp, 100);
        }
    }
}
