// The enemy explosion: harmless in its first frame, hurting the soldier in the frames
// after, silent unless strictly inside the view, drawn at 101, gone after one play, and
// never felt by enemies.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/enemy_room.h"
#include "game/enemies/kamikaze/obj_bomb_explo.h"
#include "game/globals.h"
#include "game/player/char_.h"

using enemy_test::World;

namespace {

const std::vector<std::string> room{
    "#..................#", "#..................#", "#..................#",
    "#..................#", "#.........P........#", "####################",
};

// Counts the explosion sounds requested so far in this world, so a test that wants the effect of
// one spawn compares the count before and after it.
int bangs(World& w) {
    int n = 0;
    for (const eng::SoundCall& c : w.game().audio().calls())
        if (c.name == "s_char_boom_explo") ++n;
    return n;
}

// Throws when the sprite is missing, which fails the test with a clear message instead of handing
// out a null reference.
const eng::Sprite& sheet(World& w) {
    const eng::Sprite* s = w.game().sprites().find("sprite_bomb_explo");
    if (!s) throw std::runtime_error("no sprite_bomb_explo");
    return *s;
}

}  // namespace

// Frames count from 0, so the dangerous range 1..3 covers all of a four-frame sheet but the first.
// If a frame is added to the sheet, the constants must follow.
TEST(EnemyExplosion, ItsFourFramesHurtFromTheSecondOn) {
    World w(room);
    const eng::Sprite& s = sheet(w);
    ASSERT_EQ(s.frame_count(), 4);
    EXPECT_EQ(obj_bomb_explo::first_dangerous_frame, 1);
    EXPECT_EQ(obj_bomb_explo::last_dangerous_frame, s.frame_count() - 1);
    EXPECT_TRUE(s.precise);
}

TEST(EnemyExplosion, StartedAtFrameZeroItSparesTheSoldierForThatFrame) {
    World w(room);
    w.arrive();
    // Gives the soldier time to come to rest before his state is set and the explosion is placed
    // right on him.
    w.step(30);
    char_& p = *w.game().first<char_>();
    p.hp = p.hpmax = 3;
    ASSERT_EQ(p.hit, 0);
    eng::Instance* ex = w.spawn("obj_bomb_explo", p.x, p.y);
    // The sprite's speed is in frames per step, so one frame lasts 1 / speed steps, rounded up. A
    // speed of 0.25 would give 4.
    const int frame_zero_steps = static_cast<int>(std::ceil(1 / sheet(w).speed));
    int harmless = 0;
    // The cap of 100 ends the loop even if the animation stands still.
    while (ex->frame() == 0 && harmless < 100) {
        w.step();
        ASSERT_EQ(p.hit, 0) << "hurt in frame 0 after " << harmless + 1 << " steps";
        ++harmless;
    }
    EXPECT_GE(harmless, frame_zero_steps - 1);
    // The loop ends in the step that brings up frame 1, and the soldier is still unhurt then. The
    // hit lands in the step after.
    w.step();
    EXPECT_EQ(p.hit, 1);
    EXPECT_EQ(p.hp, 2);
}

TEST(EnemyExplosion, BangsOnlyStrictlyInsideTheView) {
    struct Case {
        const char* name;
        double dx, dy;  // from the view's top-left corner, in view sizes
        bool bangs;
    };
    const Case cases[] = {
        {"inside", 0.5, 0.5, true},          {"just inside the corner", 0.01, 0.01, true},
        {"on the left edge", 0, 0.5, false}, {"on the right edge", 1, 0.5, false},
        {"on the top edge", 0.5, 0, false},  {"on the bottom edge", 0.5, 1, false},
        {"far off", 3, 0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(room);
        eng::View& v = w.game().view();
        // Moves the view off the origin, so a check that compared room coordinates with the view's
        // size alone would fail on the edge cases.
        v.x = 10;
        v.y = 5;
        const int before = bangs(w);
        w.spawn("obj_bomb_explo", v.x + c.dx * v.width, v.y + c.dy * v.height);
        // No step is taken in between, so the decision must fall at the spawn itself, with the
        // view already in place.
        EXPECT_EQ(bangs(w) - before, c.bangs ? 1 : 0);
    }
}

TEST(EnemyExplosion, SilentWhenTheSoundIsOff) {
    World w(room);
    global.sfx = 0;
    const eng::View& v = w.game().view();
    // The middle of the view is a place where the explosion would otherwise be heard.
    w.spawn("obj_bomb_explo", v.x + v.width / 2, v.y + v.height / 2);
    EXPECT_EQ(bangs(w), 0);
}

TEST(EnemyExplosion, DrawnAt101PlaysOnceAndNeverHurtsEnemies) {
    World w(room);
    eng::Instance* dog = w.spawn("obj_dog", 40, 80);
    w.settle(*dog);
    auto& d = *static_cast<obj_dog*>(dog);
    const double hp = d.hp;
    eng::Instance* ex = w.spawn("obj_bomb_explo", dog->x, dog->y);
    // Both values are set wrong on purpose: the step must put the depth back to 101, and starting
    // at frame 1 makes the explosion dangerous at once while it lies on the dog.
    ex->depth = -7;
    ex->image_index = 1;
    // The explosion destroys itself, so from here on it is looked up by handle. The plain pointer
    // would dangle.
    const eng::Handle h = ex->handle();
    w.step();
    EXPECT_EQ(ex->depth, 101);
    // Steps for all frames of the sheet. The explosion started at frame 1, so this is more than it
    // needs to play out.
    const int play = static_cast<int>(std::ceil(sheet(w).frame_count() / sheet(w).speed));
    EXPECT_TRUE(w.game().get(h) != nullptr);
    w.step(play);
    EXPECT_EQ(w.game().get(h), nullptr);
    EXPECT_EQ(d.hp, hp);
    EXPECT_EQ(d.hit, 0);
}

TEST(EnemyExplosion, FrozenWhilePaused) {
    World w(room);
    eng::Instance* ex = w.spawn("obj_bomb_explo", 100, 40);
    global.c_gamepause = 1;
    w.step(50);
    // Pausing deactivates the instance, so its animation does not move either, even over 50 steps.
    EXPECT_FALSE(ex->active());
    EXPECT_EQ(ex->frame(), 0);
}
