// The wheel's cycle: rolling, the walls, the switch to volleys and the volley's aim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "bosses/boss_room.h"
#include "game/globals.h"
#include "game/level/block.h"

using boss_test::Arena;
using boss_test::World;

namespace {

// The wheel starts 5 tiles from the right wall; the floor's top is at y = 96.
const std::vector<std::string> arena = {
    "#........................#", "#........................#", "#........................#",
    "#........................#", "#........................#", "#.P..............W.......#",
    "##########################",
};

/** Wakes the wheel and rolls it into the right wall; false when it never got there. */
bool roll_into_right_wall(World& w) {
    w.wake_wheel();
    // The bounce is read from the sign of `speed`: positive while the wheel rolls right, negative
    // from the step that meets the wall. Returning in that same step matters, as the tests go on
    // to check the thrown pilot, the shake and the sprite just as the bounce left them. The 300
    // steps only bound the wait.
    for (int i = 0; i < 300; ++i) {
        w.step();
        if (w.wheel()->speed < 0) return true;
    }
    return false;
}

std::vector<eng::Instance*> fireballs(World& w) {
    return w.all("boss_wheal_bullet");
}

}  // namespace

TEST(Wheel, RollsRightAtFourPixelsAStepOnceAwake) {
    World w(arena);
    w.wake_wheel();
    boss_wheal_idle* wheel = w.wheel();
    EXPECT_EQ(wheel->active, 1);
    w.step(10);
    const double x0 = wheel->x;
    w.step(5);
    // its speed is set each step; the floor's friction takes a little of it within the step
    EXPECT_NEAR(wheel->x - x0, 20, 1);
}

TEST(Wheel, AWallBouncesItShakesTheCameraAndThrowsThePilot) {
    World w(arena);
    // Counted before the roll, so that plays from before this point do not matter and the bounce
    // must add exactly one.
    const int hits_before = w.plays("s_boss_hit_wall", 50);
    ASSERT_TRUE(roll_into_right_wall(w));
    boss_wheal_idle* wheel = w.wheel();
    EXPECT_EQ(w.plays("s_boss_hit_wall", 50) - hits_before, 1);
    EXPECT_DOUBLE_EQ(wheel->speed, -boss_wheal_idle::roll_speed);
    EXPECT_DOUBLE_EQ(wheel->pilot_xscale, -1);
    EXPECT_EQ(wheel->sprite, boss_test::sheet(w.game(), "spr_wheal_flip"));
    ASSERT_EQ(w.count("boss_wheal_pilot"), 1);
    // thrown from where the wheel met the wall, before the bounce moved it
    EXPECT_NEAR(w.all("boss_wheal_pilot")[0]->xstart, wheel->xprevious - 5, 1e-9);
    EXPECT_EQ(w.count("shake1"), 1);
    w.step(9);
    EXPECT_EQ(w.count("shake1"), 1);
    w.step();
    EXPECT_EQ(w.count("shake1"), 0);  // ten steps of shaking
    w.step(20);
    // The room is 26 tiles of 16 pixels, so the right wall's face is at 416 - 16 = 400 and the
    // wheel must be left of 370.
    EXPECT_LT(wheel->x, 26 * 16 - 16 - 30);  // sent back from the wall
}

TEST(Wheel, AtThreeThousandItFiresAfterTheWallAndOneMoreOnlyShowsThePilot) {
    struct Case {
        double hp;
        bool fires;
    };
    for (const Case c : {Case{3001, false}, Case{3000, true}}) {
        SCOPED_TRACE("hp " + std::to_string(c.hp));
        World w(arena);
        w.arrive();
        ASSERT_TRUE(roll_into_right_wall(w));
        // Set after the bounce but before the 100-step wait runs out, so the choice has to use the
        // health as it is then, not as it was at the wall.
        global.boss_hp = c.hp;
        boss_wheal_idle* wheel = w.wheel();
        w.step(99);
        EXPECT_EQ(wheel->sprite, boss_test::sheet(w.game(), "spr_wheal_flip"));
        w.step();
        EXPECT_EQ(wheel->run, 0);
        if (c.fires) {
            EXPECT_EQ(wheel->sprite, boss_test::sheet(w.game(), "spr_wheal_canon_out"));
            EXPECT_EQ(wheel->pilot, 0);
            EXPECT_FALSE(wheel->block_aim.is_null());
        } else {
            EXPECT_EQ(wheel->sprite, boss_test::sheet(w.game(), "spr_wheal_spine"));
            EXPECT_EQ(wheel->pilot, 1);
            EXPECT_EQ(wheel->alarm[boss_wheal_idle::hop], 30);
        }
        // Stops at the first fireball. With 3001 it runs its full 200 steps, which shows that no
        // volley comes late.
        for (int i = 0; i < 200 && fireballs(w).empty(); ++i) w.step();
        EXPECT_EQ(!fireballs(w).empty(), c.fires);
    }
}

TEST(Wheel, VolleyTargetsStepSixteenPixelsTowardsThePlayer) {
    struct Case {
        int n;
        double player_x, target;
    };
    // aimed at the tile at x = 160: the first point is 168
    const Case cases[] = {
        {1, 300, 168},
        {2, 300, 184},
        {3, 300, 200},
        {4, 300, 216},
        {5, 300, 232},
        {6, 300, 248},
        {1, 100, 168},
        {2, 100, 152},
        {3, 100, 136},
        {4, 100, 120},
        {5, 100, 104},
        {6, 100, 88},
        // standing on the first point counts as the left side
        {2, 168, 152},
    };
    for (const Case& c : cases) {
        // The first point is the tile's middle, 160 + 8 = 168, whichever side the player is on.
        // Later ones move on by 16 pixels: the fourth is 168 + 3 * 16 = 216 for a player at 300
        // and 168 - 48 = 120 for one at 100.
        const double t = boss_wheal_idle::target_x(160, c.n, c.player_x);
        EXPECT_DOUBLE_EQ(t, c.target) << "fireball " << c.n << ", player at " << c.player_x;
        // the throw: 230/64 of the distance from the fireball's own x
        EXPECT_DOUBLE_EQ(boss_wheal_idle::throw_force(t, 250), (c.target - 250) * 230 / 64);
    }
}

TEST(Wheel, AVolleyIsSixFireballsThatComeDownOnTheirTargets) {
    // right of the aimed tile's middle point, and left of it
    for (auto [player_col, into_tile] : {std::pair{3.0, 12.0}, std::pair{12.0, 5.0}}) {
        SCOPED_TRACE("player at column " + std::to_string(player_col));
        World w(arena);
        w.arrive();
        ASSERT_TRUE(roll_into_right_wall(w));
        global.boss_hp = 3000;
        w.player()->hp = w.player()->hpmax = 50;  // he may be hit; he stays to be aimed at
        // This gives 3 * 16 + 12 = 60, right of its tile's middle at 56, and 12 * 16 + 5 = 197,
        // left of its middle at 200. So the points run right from 56 in the first case and left
        // from 200 in the second.
        const double px = player_col * 16 + into_tile;
        boss_wheal_idle* wheel = w.wheel();
        std::vector<int> thrown, burst;
        std::vector<double> landed;
        double aim_x = -1;
        int volley_over_at = -1;
        for (int i = 0; i < 600; ++i) {
            // `pilot` is 0 during the volley and back to 1 when it ends. The check comes before
            // the step, so it sees what the last step left, with the alarm still at its full 60;
            // after a bounce without a volley it is 30.
            if (volley_over_at < 0 && wheel->pilot == 1) {
                volley_over_at = i;
                EXPECT_EQ(wheel->bullet_count, 0);
                EXPECT_EQ(wheel->sprite, boss_test::sheet(w.game(), "spr_wheal_spine"));
                EXPECT_EQ(wheel->alarm[boss_wheal_idle::hop], 60);
            }
            // The volley's end does not end the loop: fireballs still in the air are followed
            // until they burst, or their landings would be missed.
            if (volley_over_at >= 0 && fireballs(w).empty()) break;
            w.put_player(px, 96);
            w.step();
            if (aim_x < 0)
                if (auto* aim = w.game().get<block>(wheel->block_aim)) {
                    aim_x = aim->x;
                    EXPECT_DOUBLE_EQ(aim->y, 96);
                }
            for (eng::Instance* f : fireballs(w))
                if (std::find(thrown.begin(), thrown.end(), f->id()) == thrown.end()) {
                    thrown.push_back(f->id());
                    EXPECT_EQ(f->depth, 101);
                    EXPECT_NEAR(f->y, wheel->y - 35, 1);
                }
            for (eng::Instance* b : w.all("boss_wheal_bullet_ex"))
                if (std::find(burst.begin(), burst.end(), b->id()) == burst.end()) {
                    burst.push_back(b->id());
                    // Depth 105 picks out the bursts on the floor. Others are remembered in
                    // `burst` but have no point to be compared with.
                    if (b->depth == 105) landed.push_back(b->x);
                }
        }
        ASSERT_GE(aim_x, 0);
        EXPECT_LE(aim_x, px);
        EXPECT_GT(aim_x + 16, px);
        EXPECT_GT(volley_over_at, 0);
        EXPECT_EQ(thrown.size(), 6u);
        // the ones that came down on the floor came down near their points, in throw order
        EXPECT_GE(landed.size(), 4u);
        // Neighbouring points are 16 pixels apart, so with a margin under 6 a landing can match
        // one of them at most.
        for (size_t k = 0; k < landed.size(); ++k) {
            bool near = false;
            for (int n = 1; n <= 6; ++n)
                near = near || std::fabs(landed[k] - boss_wheal_idle::target_x(aim_x, n, px)) < 6;
            EXPECT_TRUE(near) << "a fireball came down at " << landed[k];
        }
    }
}

TEST(Wheel, NoFireballsForAPlayerWithoutHeartsOrWithoutFloorUnderHim) {
    struct Case {
        const char* name;
        const char* ledge_row;
        const char* floor_row;
        double player_col;
        double player_y;
        bool dead;
    };
    // The gap spans columns 4 to 7, x = 64 to 128, and the player is held at 5 * 16 + 8 = 88,
    // inside it. In the third case a ledge with its top at y = 64 is right under him, and still no
    // fireball may come: the ledge does not count as floor.
    const Case cases[] = {
        {"no hearts left", "#........................#", "##########################", 4, 96, true},
        {"over a gap", "#........................#", "####....##################", 5, 80, false},
        {"on a higher ledge over a gap", "#...###..................#", "####....##################",
         5, 64, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows = arena;
        rows[4] = c.ledge_row;
        rows.back() = c.floor_row;
        World w(rows);
        w.arrive();
        ASSERT_TRUE(roll_into_right_wall(w));
        global.boss_hp = 3000;
        boss_wheal_idle* wheel = w.wheel();
        // One step short of the choice, so the volley begins with the player already dead or held
        // over the gap.
        w.step(99);
        if (c.dead) w.player()->hp = 0;
        for (int i = 0; i < 400 && wheel->pilot == 0; ++i) {
            if (!c.dead) {
                w.put_player(c.player_col * 16 + 8, c.player_y);
                w.player()->body->set_gravity(false);
            }
            w.step();
            ASSERT_TRUE(fireballs(w).empty());
        }
        // The volley still has to end by itself, with the pilot back and the hop alarm at 60 as
        // after one that fired. If it waited for its fireballs, the loop above would run out with
        // `pilot` still 0.
        EXPECT_EQ(wheel->pilot, 1);
        EXPECT_EQ(wheel->bullet_count, 0);
        EXPECT_EQ(wheel->alarm[boss_wheal_idle::hop], 60);
    }
}

TEST(Wheel, TheHazardHurtsAPlayerWhoTouchesItWhateverItsState) {
    for (int active : {0, 1}) {
        World w(arena);
        w.arrive();
        boss_wheal_idle* wheel = w.wheel();
        wheel->active = active;
        const int hp = w.player()->hp;
        w.put_player(wheel->x - 10, wheel->y);
        w.step(2);
        EXPECT_EQ(w.player()->hp, hp - 1) << "active " << active;
    }
}

TEST(Wheel, ThePauseHoldsItWhereItRollsAndItsTimers) {
    World w(arena);
    w.wake_wheel();
    boss_wheal_idle* wheel = w.wheel();
    w.step(5);
    global.c_gamepause = 1;
    // One step for the pause to take hold. Position and alarms are recorded after it, as that step
    // may still change them.
    w.step();
    const double x = wheel->x;
    const auto alarms = wheel->alarm;
    w.step(30);
    // Qualified because the wheel has a member `active` of its own, which hides the base class's
    // method.
    EXPECT_FALSE(wheel->eng::Instance::active());
    EXPECT_DOUBLE_EQ(wheel->x, x);
    EXPECT_EQ(wheel->alarm, alarms);
    // The pause deactivated the wheel, so it is activated by hand along with clearing the flag.
    // Five steps at 4 pixels then give about 20, over the 15 asked for.
    w.game().activate(*wheel);
    global.c_gamepause = 0;
    w.step(5);
    EXPECT_GT(wheel->x, x + 15);
}
