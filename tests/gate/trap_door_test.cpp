// The boss-arena gate: shut until a beaten boss opens it, closing once behind the
// player, never walling him in, and handing input back only to a player who is playing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/enemy_room.h"
#include "game/globals.h"
#include "game/headquarters/menu_help.h"
#include "game/level/block.h"
#include "game/level/gate/trap_door.h"
#include "game/player/char_.h"
#include "game/player/death/char_die.h"

using enemy_test::Tally;
using enemy_test::World;
using game::trap_door;
using Motion = trap_door::Motion;

namespace {

// The gate 'G' stands on the floor, its top-left at (128, 16); the soldier starts left of it.
const std::vector<std::string> arena{
    "#..................#",  //
    "#.......G..........#",  //
    "#..................#",  //
    "#..................#",  //
    "#..P...............#",  //
    "####################",
};
constexpr double gate_x = 128, gate_y = 16;

struct Arena {
    /** Waits for his arrival unless asked not to (the gate steps from the room's start). */
    explicit Arena(const std::vector<std::string>& rows = arena, bool arrive = true)
        : w(rows, {{'G', "trap_door"}}) {
        if (arrive) w.arrive();
    }
    trap_door& gate() { return *static_cast<trap_door*>(w.one("trap_door")); }
    char_& soldier() { return *static_cast<char_*>(w.one("char")); }
    void step(int n = 1) { w.step(n); }
    /** Puts him standing still at x on the floor, for as long as the gate has seen him there. */
    void put_soldier(double px) {
        char_& p = soldier();
        p.body->set_position(px, p.body->y());
        p.body->set_velocity(0, 0);
        // The gate steps before him, so it reads where he was at the end of the last step.
        step(2);
        ASSERT_EQ(p.x, px);
    }
    /** Steps until the gate comes to rest; how many steps that took. */
    int until_rest(int most = 200) {
        for (int n = 1; n <= most; ++n) {
            step();
            if (gate().motion == Motion::rest) return n;
        }
        return -1;
    }
    /** A beaten boss opens it; true when it came to rest open. */
    void open() {
        gate().active = 1;
        step();
        ASSERT_EQ(gate().motion, Motion::opening);
        ASSERT_GT(until_rest(), 0);
        ASSERT_EQ(gate().frame(), trap_door::open_frame);
    }
    /** Solid ground in the middle of the gate's place: its wall. */
    bool solid() {
        return gate().collision_point<block>(gate_x + 8, gate_y + 32, false, true) != nullptr;
    }
    int walls() {
        int n = 0;
        for (block* b : w.game().all<block>())
            if (b->x == gate_x && b->y == gate_y) ++n;
        return n;
    }
    void key(eng::InputEvent::Type t, int code) { w.game().input().queue({t, code}); }
    World w;
};

/** Steps of a whole play of the gate's sheet, from the art. */
int sheet_steps(trap_door& gate) {
    return static_cast<int>(gate.sprite->frame_count() / gate.sprite->speed);
}

}  // namespace

TEST(TrapDoor, ArtHasEightFramesShutToOpen) {
    Arena a;
    ASSERT_NE(a.gate().sprite, nullptr);
    EXPECT_EQ(a.gate().sprite->frame_count(), trap_door::open_frame + 1);
    EXPECT_EQ(a.gate().depth, trap_door::gate_depth);
    EXPECT_EQ(a.gate().frame(), trap_door::shut_frame);
    EXPECT_EQ(a.walls(), 1);
    EXPECT_TRUE(a.solid());
}

TEST(TrapDoor, ShutItHoldsThePlayerUntilABossOpensIt) {
    Arena a;
    a.key(eng::InputEvent::Type::key_down, global.Dkey);
    a.step(120);
    const eng::Box him = a.soldier().bbox();
    EXPECT_LE(him.right, gate_x + 1);  // pressed against the wall
    EXPECT_EQ(a.gate().motion, Motion::rest);

    // The boss's end takes input away; the open gate gives it back.
    global.c_controll = 0;
    a.gate().active = 1;
    a.step();
    EXPECT_EQ(a.gate().motion, Motion::opening);
    // The wall stands for the whole opening and goes with its end.
    const int steps = sheet_steps(a.gate());
    for (int n = 2; n < steps; ++n) {
        a.step();
        ASSERT_TRUE(a.solid()) << "step " << n;
        ASSERT_EQ(global.c_controll, 0) << "step " << n;
    }
    a.step();
    EXPECT_EQ(a.gate().motion, Motion::rest);
    EXPECT_EQ(a.gate().frame(), trap_door::open_frame);
    EXPECT_EQ(a.gate().active, 0);
    EXPECT_FALSE(a.solid());
    EXPECT_EQ(a.walls(), 0);
    EXPECT_EQ(global.c_controll, 1);
    EXPECT_EQ(a.gate().close, 0);

    // Still holding right, he walks through; it closes behind him and he cannot go back.
    a.step(90);
    EXPECT_GT(a.soldier().x, gate_x + 40);
    EXPECT_EQ(a.gate().close, 1);
    a.key(eng::InputEvent::Type::key_up, global.Dkey);
    a.key(eng::InputEvent::Type::key_down, global.Akey);
    a.step(200);
    EXPECT_EQ(a.gate().frame(), trap_door::shut_frame);
    EXPECT_TRUE(a.solid());
    EXPECT_GE(a.soldier().bbox().left, gate_x + trap_door::wall_width - 1);
}

TEST(TrapDoor, ClosesOnlyOnceThePlayerIsMoreThanSixteenPastIt) {
    struct Case {
        double past;
        bool closes;
    };
    const Case cases[] = {{0, false}, {16, false}, {16.5, true}, {17, true}, {60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("past by " + std::to_string(c.past));
        Arena a;
        a.open();
        a.put_soldier(gate_x + c.past);
        a.step();
        EXPECT_EQ(a.gate().motion, c.closes ? Motion::closing : Motion::rest);
        EXPECT_EQ(a.gate().close, c.closes ? 1 : 0);
        if (!c.closes) continue;
        // Backwards from the open frame, the first frame shown being the open one.
        EXPECT_EQ(a.gate().frame(), trap_door::open_frame);
    }
}

TEST(TrapDoor, ABossBeatenWhileItClosesStillOpensIt) {
    Arena a;
    a.open();
    a.put_soldier(gate_x + 60);
    ASSERT_EQ(a.gate().motion, Motion::closing);
    a.step(10);
    // The boss falls in the middle of the closing.
    global.c_controll = 0;
    a.gate().active = 1;
    ASSERT_GT(a.until_rest(), 0);
    EXPECT_EQ(a.gate().frame(), trap_door::shut_frame);
    EXPECT_EQ(a.walls(), 1);
    // It opens next: the beaten boss never leaves him shut out.
    a.step();
    EXPECT_EQ(a.gate().motion, Motion::opening);
    ASSERT_GT(a.until_rest(), 0);
    EXPECT_EQ(a.gate().frame(), trap_door::open_frame);
    EXPECT_EQ(a.gate().active, 0);
    EXPECT_FALSE(a.solid());
    EXPECT_EQ(global.c_controll, 1);
    // Having closed once, it stays open although he is still past it.
    a.step(200);
    EXPECT_EQ(a.gate().motion, Motion::rest);
    EXPECT_EQ(a.gate().frame(), trap_door::open_frame);
    EXPECT_EQ(a.walls(), 0);
}

TEST(TrapDoor, OpeningAnOpenGateAgainOnlyTurnsInputOn) {
    Arena a;
    a.open();
    const int close_before = a.gate().close;
    global.c_controll = 0;
    a.gate().active = 1;
    a.step();
    EXPECT_EQ(a.gate().motion, Motion::opening);
    // From the open frame to the sheet's end: a short play.
    const int steps = a.until_rest();
    EXPECT_EQ(steps, static_cast<int>(1 / a.gate().sprite->speed) - 1);
    EXPECT_EQ(a.gate().frame(), trap_door::open_frame);
    EXPECT_EQ(a.gate().active, 0);
    EXPECT_EQ(a.gate().close, close_before);
    EXPECT_EQ(a.walls(), 0);
    EXPECT_EQ(global.c_controll, 1);
}

TEST(TrapDoor, PauseFreezesItMidAnimation) {
    Arena a;
    a.gate().active = 1;
    a.step(10);
    const double index = a.gate().image_index;
    a.w.spawn("pause", 0, 0);
    a.step(100);
    EXPECT_FALSE(static_cast<eng::Instance&>(a.gate()).active());  // frozen
    EXPECT_EQ(a.gate().image_index, index);
    EXPECT_EQ(a.gate().motion, Motion::opening);
    EXPECT_EQ(a.walls(), 1);
    a.w.hold(global.Pkey);
    a.step();
    ASSERT_TRUE(static_cast<eng::Instance&>(a.gate()).active());
    // The rest of the opening, as if the pause had not been (the resume step counts).
    const int left = a.until_rest();
    EXPECT_EQ(10 + 1 + left, sheet_steps(a.gate()));
    EXPECT_EQ(a.walls(), 0);
}

TEST(TrapDoor, InputComesBackOnlyToAPlayerWhoIsPlaying) {
    struct Case {
        const char* name;
        void (*set_up)(Arena&);
        int control_after;
    };
    const Case cases[] = {
        {"playing", [](Arena&) {}, 1},
        {"dead",
         [](Arena& a) {
             a.soldier().hp = 0;
             a.step();
             ASSERT_EQ(a.w.count("char_die"), 1);
         },
         0},
        {"talking",
         [](Arena& a) {
             auto* d = static_cast<menu_help*>(a.w.spawn("menu_logan", 40, 64));
             d->active = 1;
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arena a;
        Tally deaths(a.w.game(), {"char_die"});
        c.set_up(a);
        global.c_controll = 0;
        a.gate().active = 1;
        ASSERT_GT(a.until_rest(), 0);
        EXPECT_EQ(a.gate().frame(), trap_door::open_frame);
        EXPECT_EQ(global.c_controll, c.control_after);
        for (int n = 0; n < 120; ++n) {
            a.step();
            deaths.look();
        }
        EXPECT_LE(deaths.made("char_die"), 1);  // a dead man never dies twice
    }
}

TEST(TrapDoor, StartingPastItItClosesAtOnceWithItsWallInPlace) {
    Arena a(
        {
            "#..................#",
            "#...G..............#",
            "#..................#",
            "#..................#",
            "#...........P......#",
            "####################",
        },
        false);
    const double gx = 64;
    trap_door& gate = a.gate();
    a.step();
    EXPECT_EQ(gate.close, 1);
    EXPECT_EQ(gate.motion, Motion::closing);
    EXPECT_TRUE(gate.wall_up());
    // Walking back left once he can, he meets the wall.
    a.w.arrive();
    a.key(eng::InputEvent::Type::key_down, global.Akey);
    a.step(sheet_steps(gate) + 60);
    EXPECT_EQ(gate.motion, Motion::rest);
    EXPECT_EQ(gate.frame(), trap_door::shut_frame);
    EXPECT_GE(a.soldier().bbox().left, gx + trap_door::wall_width - 1);
    int walls = 0;
    for (block* b : a.w.game().all<block>()) walls += b->x == gx && b->y == gate_y;
    EXPECT_EQ(walls, 1);  // the first wall, never a second
}

TEST(TrapDoor, TheWallWaitsForThePlayerToLeaveItsPlace) {
    Arena a;
    a.open();
    // Just past the line, he still stands half in the doorway when it has closed.
    a.put_soldier(gate_x + 17);
    ASSERT_LT(a.soldier().bbox().left, gate_x + trap_door::wall_width);
    ASSERT_GT(a.until_rest(), 0);
    EXPECT_EQ(a.gate().frame(), trap_door::shut_frame);
    EXPECT_EQ(a.walls(), 0);
    EXPECT_EQ(a.gate().wall_due, 1);
    a.step(30);
    EXPECT_EQ(a.walls(), 0);
    // Clear of it, the wall goes up at once, just the one.
    a.put_soldier(gate_x + 40);
    EXPECT_EQ(a.walls(), 1);
    EXPECT_EQ(a.gate().wall_due, 0);
    a.step(30);
    EXPECT_EQ(a.walls(), 1);
    EXPECT_EQ(a.gate().close, 1);
}

TEST(TrapDoor, WalkingBackBeforeItShutsOpensItAgain) {
    Arena a;
    a.open();
    a.put_soldier(gate_x + 40);
    ASSERT_EQ(a.gate().motion, Motion::closing);
    // Back on the arena side before the sheet ends: shut there, he would be locked in.
    a.put_soldier(gate_x - 40);
    ASSERT_GT(a.until_rest(), 0);
    EXPECT_EQ(a.gate().close, 0);
    a.step();
    EXPECT_EQ(a.gate().motion, Motion::opening);
    ASSERT_GT(a.until_rest(), 0);
    EXPECT_EQ(a.walls(), 0);
    // Through it for good this time: it closes behind him with its wall.
    a.put_soldier(gate_x + 40);
    EXPECT_EQ(a.gate().close, 1);
    ASSERT_GT(a.until_rest(), 0);
    EXPECT_EQ(a.walls(), 1);
}
