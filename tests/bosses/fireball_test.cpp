// The wheel's fireballs where they end, the burning patches they leave, and the pilot.
#include <gtest/gtest.h>

#include "bosses/boss_room.h"
#include "game/globals.h"
#include "game/level/block.h"

using boss_test::World;

namespace {

// The floor's top is at y = 96; a pool of water at columns 12 and 13.
const std::vector<std::string> arena = {
    "#..................#", "#..................#", "#..................#", "#..................#",
    "#..................#", "#.P.........~~.....#", "############..######",
};

}  // namespace

// Each case builds a fresh world, starts the fireball touching a block and takes one step. A burst
// is expected every time; the patch depends on the vertical distance between the fireball and the
// block's own y, with the limit between 31 and 32 px.
TEST(Fireball, WhereItLandsATileCatchesFireWhenItsOwnTopIsNearTheFireball) {
    struct Case {
        const char* name;
        double block_y, block_yscale;  // 0: the floor tile
        double fx, fy;                 // the fireball's place as it meets the block
        bool patch;
    };
    // The tall block starts at y = 8, so a fireball at 39 is 31 px under that and leaves a patch,
    // while one at 40 is 32 px under and leaves none. With a scale of -4 the block reaches upward
    // from y = 64, so a fireball at 24 is 64 - 24 = 40 px above the block's y: distance counts in
    // that direction too.
    const Case cases[] = {
        {"a floor tile", 0, 1, 100, 97, true},
        {"a tall block 31 px under its top", 8, 4, 104, 39, true},
        {"a tall block 32 px under its top", 8, 4, 104, 40, false},
        {"a block whose top is 40 px below", 64, -4, 104, 24, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(arena);
        block* tall = nullptr;
        if (c.block_y != 0) {
            tall = w.game().create<block>(96, c.block_y);
            // The scale is set after creation, so the body is refitted first and the collision
            // entry updated from it, before the fireball's step.
            tall->image_yscale = c.block_yscale;
            tall->fit_body();
            w.game().collision().update(*tall);
        }
        eng::Instance* ball = w.spawn("boss_wheal_bullet", c.fx, c.fy);
        // Without gravity the fireball meets the block at the height the case names, which a
        // one-pixel limit needs.
        ball->body->set_gravity(false);
        w.step();
        EXPECT_EQ(w.count("boss_wheal_bullet"), 0);
        ASSERT_EQ(w.count("boss_wheal_bullet_ex"), 1);
        EXPECT_EQ(w.all("boss_wheal_bullet_ex")[0]->depth, 105);
        ASSERT_EQ(w.count("boss_wheal_fire"), c.patch ? 1 : 0);
        if (!c.patch) continue;
        eng::Instance* fire = w.all("boss_wheal_fire")[0];
        EXPECT_EQ(fire->depth, -100);
        // The floor tile in column 6 (6 * 16) and the tall block both have x = 96 while the
        // fireball is at 100 or 104, so this shows the patch takes the block's place.
        EXPECT_DOUBLE_EQ(fire->x, 96);
        EXPECT_DOUBLE_EQ(fire->y, tall ? c.block_y : 96);
    }
}

TEST(Fireball, BurstsOnAPlayerWhoCanBeHurtAndCostsHimAHeart) {
    for (bool invulnerable : {false, true}) {
        SCOPED_TRACE(invulnerable ? "invulnerable" : "vulnerable");
        World w(arena);
        w.arrive();
        char_* p = w.player();
        p->hp = p->hpmax = 3;
        // Already hurt before contact: the fireball must then survive the step and cost nothing.
        if (invulnerable) p->hit = 1;
        // Kept as a number because a fireball that bursts is gone after the step, yet its burst is
        // measured from here.
        const double ball_x = p->x + 2;
        w.spawn("boss_wheal_bullet", ball_x, p->y - 10, -1)->body->set_gravity(false);
        w.step();
        if (invulnerable) {
            EXPECT_EQ(w.count("boss_wheal_bullet"), 1);
            EXPECT_EQ(w.count("boss_wheal_bullet_ex"), 0);
            EXPECT_EQ(p->hp, 3);
            continue;
        }
        EXPECT_EQ(w.count("boss_wheal_bullet"), 0);
        ASSERT_EQ(w.count("boss_wheal_bullet_ex"), 1);
        eng::Instance* ex = w.all("boss_wheal_bullet_ex")[0];
        // A burst on the soldier has another depth than one on a block, which the test above
        // expects at 105.
        EXPECT_EQ(ex->depth, -100);
        EXPECT_DOUBLE_EQ(ex->x, ball_x - 1);  // one step along its facing
        EXPECT_EQ(p->hp, 2);
        EXPECT_EQ(p->hit, 1);
        EXPECT_EQ(w.plays("s_boss_fireball_explo", 50), 1);
    }
}

TEST(Fireball, GoesOutInWaterWithASplashAndNoBurst) {
    World w(arena);
    w.spawn("boss_wheal_bullet", 12 * 16 + 8, 70);
    // Stops in the frame the fireball goes, so the splash is counted at once; 40 steps bound the
    // wait.
    for (int i = 0; i < 40 && w.count("boss_wheal_bullet") > 0; ++i) w.step();
    EXPECT_EQ(w.count("boss_wheal_bullet"), 0);
    EXPECT_EQ(w.count("watter_blast_effect"), 1);
    EXPECT_EQ(w.count("boss_wheal_bullet_ex"), 0);
    EXPECT_EQ(w.count("boss_wheal_fire"), 0);
}

TEST(Fireball, OneThatLeavesTheRoomIsRemovedButOneAboveItComesBack) {
    struct Case {
        const char* name;
        double x, y;
        bool removed;
    };
    // The room is 20 * 16 = 320 wide and 7 * 16 = 112 high, so the outside points lie 10 px past
    // the sides and bottom.
    const Case cases[] = {
        {"past the right side", 20 * 16 + 10, 40, true},
        {"past the left side", -10, 40, true},
        {"below the room", 100, 7 * 16 + 10, true},
        {"above the room", 100, -30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(arena);
        w.spawn("boss_wheal_bullet", c.x, c.y)->body->set_gravity(false);
        w.step();
        EXPECT_EQ(w.count("boss_wheal_bullet"), c.removed ? 0 : 1);
        EXPECT_EQ(w.count("boss_wheal_bullet_ex"), 0);
    }
}

TEST(Fireball, MakesTheCannonSoundAndFreezesInThePause) {
    World w(arena);
    eng::Instance* ball = w.spawn("boss_wheal_bullet", 100, 20);
    // Checked before any step, so the sound must come with the creation.
    EXPECT_EQ(w.plays("s_boss_build_canon", 50), 1);
    w.step(5);
    global.c_gamepause = 1;
    // One step lets the pause take hold before the height is noted; the next 20 must not change
    // it.
    w.step();
    const double y = ball->y;
    w.step(20);
    EXPECT_FALSE(ball->active());
    EXPECT_DOUBLE_EQ(ball->y, y);
}

TEST(BurningPatch, GlowsTwentyFramesBurnsTwoHundredAndHurtsWhoStandsInIt) {
    World w(arena);
    w.arrive();
    char_* p = w.player();
    p->hp = p->hpmax = 3;
    eng::Instance* fire = w.spawn("boss_wheal_fire", 96, 96);
    int white = 0, plain = 0, frames = 0;
    while (w.count("boss_wheal_fire") > 0 && frames < 300) {
        w.step();
        ++frames;
        white += w.drawn("spr_wheal_fire", true);
        // The count for false includes the white drawings, so they are subtracted to leave the
        // plain ones.
        plain += w.drawn("spr_wheal_fire", false) - w.drawn("spr_wheal_fire", true);
    }
    EXPECT_EQ(white, 20);
    EXPECT_EQ(frames, 200);
    EXPECT_EQ(plain, 200 - 20 - 1);  // nothing is drawn in the frame it goes
    EXPECT_EQ(p->hp, 3);             // he stood away from it
    (void)fire;

    World v(arena);
    v.arrive();
    char_* q = v.player();
    q->hp = q->hpmax = 3;
    // Rounds his x down to a tile's left edge, as a real patch would lie: 40 would give 32.
    v.spawn("boss_wheal_fire", static_cast<int>(q->x / 16) * 16, 96);
    v.step(2);
    EXPECT_EQ(q->hp, 2);
}

TEST(ThrownPilot, FliesUpAndIsGoneAfterAHundredFrames) {
    World w(arena);
    eng::Instance* pilot = w.spawn("boss_wheal_pilot", 100, 60);
    const double y0 = pilot->y;
    w.step(8);
    EXPECT_LT(pilot->y, y0 - 5);
    // 8 + 91 = 99 steps, the last frame in which he must still exist.
    w.step(91);
    EXPECT_EQ(w.count("boss_wheal_pilot"), 1);
    w.step();
    EXPECT_EQ(w.count("boss_wheal_pilot"), 0);
}
