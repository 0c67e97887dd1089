// The death sequence every fight ends with, on the wheel's death object.
#include <gtest/gtest.h>

#include <algorithm>

#include "bosses/boss_room.h"
#include "game/bosses/framework/boss_death.h"
#include "game/bosses/wheel/boss_wheal_death.h"
#include "game/globals.h"

using boss_test::Arena;
using boss_test::World;

namespace {

// Six open rows above the ground row put the floor's top at y = 96, the height used below for a
// second wheel and for the fallen wreck.
const std::vector<std::string> gated_arena = {
    "#..................#", "#..................#", "#.................G#", "#..................#",
    "#..................#", "#.P...W............#", "####################",
};

boss_wheal_death* death(World& w) {
    auto v = w.game().all<boss_wheal_death>();
    return v.empty() ? nullptr : v.front();
}

}  // namespace

TEST(BossDeath, BarOffAtOnceBlinkEveryFourFramesPuffEveryFifteenThenTheGateOpens) {
    World w(gated_arena);
    w.arrive();
    w.wake_wheel();
    ASSERT_EQ(global.c_boss_hp, 1);
    // Copied before the step that removes the wheel, because the wreck's place is checked against
    // it afterwards.
    const double wx = w.wheel()->x, wy = w.wheel()->y;
    global.boss_hp = 0;
    w.step();
    boss_wheal_death* d = death(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(w.wheel(), nullptr);
    EXPECT_EQ(global.c_boss_hp, 0);  // from the frame the wreck appears
    EXPECT_EQ(d->depth, 99);
    EXPECT_NEAR(d->x, wx, 5);
    EXPECT_NEAR(d->y, wy, 5);
    EXPECT_EQ(d->frame(), 0);
    // A baseline, so that only sounds played from here on are matched against the puffs.
    const int sounds_before = w.plays("s_char_boom_explo", 51);

    std::string blink;
    int puffs = 0;
    bool puffs_in_box = true;
    // A puff can last several frames, so its id is remembered and it counts only on the frame it
    // first shows.
    std::vector<int> seen;
    for (int f = 1; f <= 150; ++f) {
        // Checked before the step: pass 150 still demands a shut gate after 149 frames, so only
        // the 150th step may open it.
        ASSERT_EQ(w.gate()->active, 0) << "frame " << f;
        w.step();
        // Character k of the string is frame k + 1, so the first 'W', at index 3, is frame 4.
        blink += d->hit == 1 ? 'W' : '.';
        for (eng::Instance* p : w.all("boss_explotion_effect")) {
            if (std::find(seen.begin(), seen.end(), p->id()) != seen.end()) continue;
            seen.push_back(p->id());
            ++puffs;
            puffs_in_box = puffs_in_box && p->x >= d->x - 10 && p->x < d->x + 10 &&
                           p->y >= d->y - 27 && p->y < d->y - 5 && p->depth == -100;
        }
    }
    // frame 150: the end; the blink started four frames after the wreck appeared
    EXPECT_EQ(blink.substr(0, 24), "...WWWW....WWWW....WWWW.");
    // White runs start at 4, 12, 20 and so on, every 8 frames. The one starting at 148 would cover
    // frame 150, so a '.' here shows that the end itself puts the light out.
    EXPECT_EQ(blink.back(), '.');
    EXPECT_EQ(puffs, 10);  // at 15, 30, ... 150 frames
    EXPECT_TRUE(puffs_in_box);
    EXPECT_EQ(w.plays("s_char_boom_explo", 51) - sounds_before, puffs);
    EXPECT_EQ(w.gate()->active, 1);
    EXPECT_EQ(d->over, 1);
    EXPECT_EQ(d->frame(), boss_wheal_death::wreck_frame);
    // Active does not mean open yet: the wall still stands on this frame and is gone only after
    // the further steps.
    EXPECT_TRUE(w.gate()->wall_up());
    w.step(200);
    EXPECT_FALSE(w.gate()->wall_up());  // the gate has opened its way out
    EXPECT_EQ(w.gate()->frame(), game::trap_door::open_frame);
    ASSERT_EQ(death(w), d);  // the wreck stays for good, still and unlit
    EXPECT_EQ(d->hit, 0);
    EXPECT_EQ(d->frame(), boss_wheal_death::wreck_frame);
    EXPECT_EQ(w.count("boss_explotion_effect"), 0);
}

TEST(BossDeath, AnArenaWithoutAGateEndsCleanly) {
    struct Case {
        const char* name;
        bool gate_placed, named;
    };
    const Case cases[] = {{"no gate in the room", false, false},
                          {"a gate the wheel does not name", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> rows = gated_arena;
        if (!c.gate_placed)
            for (std::string& r : rows) std::replace(r.begin(), r.end(), 'G', '.');
        World w(Arena{rows, true, c.named});
        global.boss_hp = 0;
        // One step brings the wreck and 150 more end it, which leaves 9 to spare.
        w.step(160);
        ASSERT_NE(death(w), nullptr);
        EXPECT_EQ(death(w)->over, 1);
        if (w.gate()) {
            EXPECT_EQ(w.gate()->active, 0);
        }
    }
}

TEST(BossDeath, TwoPartsEndingInOneFrameMakeOneSequence) {
    // A second wheel stands in for a boss with two parts that test the end.
    World w(gated_arena);
    w.spawn("boss_wheal_idle", 200, 96);
    ASSERT_EQ(w.game().all<boss_wheal_idle>().size(), 2u);
    global.boss_hp = 0;
    w.step();
    EXPECT_EQ(w.game().all<boss_wheal_idle>().size(), 0u);
    // Both wheels are gone, yet only the first to notice the end may leave a wreck.
    EXPECT_EQ(w.count("boss_wheal_death"), 1);
    w.step(150);
    EXPECT_EQ(w.count("boss_wheal_death"), 1);
    EXPECT_EQ(w.gate()->active, 1);
}

TEST(BossDeath, TheWreckFallsAsABodyAndFreezesInThePause) {
    World w(gated_arena);
    boss_wheal_idle* wheel = w.wheel();
    // beaten in the air: the wreck comes down to the floor
    wheel->y = 40;
    // The physics body keeps its own position, so it is moved together with the wheel's y.
    wheel->body->set_position(wheel->x, 40);
    global.boss_hp = 0;
    w.step();
    boss_wheal_death* d = death(w);
    ASSERT_NE(d, nullptr);
    // Long enough to land, but well short of the 150 frames, so the end alarm is still running
    // when the pause comes.
    w.step(60);
    EXPECT_NEAR(d->y, 96, 1.5);
    global.c_gamepause = 1;
    w.step();
    // Read after one paused step, once the freeze has taken hold; a running alarm would lose 30
    // over the next steps.
    const int end_in = d->alarm[boss_death::end_alarm];
    w.step(30);
    EXPECT_FALSE(d->active());
    EXPECT_EQ(d->alarm[boss_death::end_alarm], end_in);
}
