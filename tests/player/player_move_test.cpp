// The soldier's arrival, movement, physics feel, camera and input devices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/globals.h"
#include "game/startup/save_store.h"
#include "player/player_room.h"

namespace {

using player_test::ascii_room;
using player_test::World;
using namespace player_test;

// A wide floor with room to jump and walk.
const std::vector<std::string> flat = {
    "#.......................#", "#.......................#", "#.......................#",
    "#.......................#", "#.......................#", "#.......................#",
    "#.......................#", "#..........P............#", "#########################",
};

// The room's own soldier exists before the store is filled, so a second one is spawned to read the
// values. 1e10 and -1e300 lie outside the int range on either side, and each global must then hold
// its default, not a clamped or wrapped number.
TEST(PlayerBuild, StoredNumbersNoIntHoldsTakeTheDefaults) {
    World w(ascii_room(flat));
    game::SaveStore& store = game::save_store();
    for (const char* key : {"Gun1_dame", "Gun2_dame", "Kkey_GP", "Ikey_GP", "bomb_dame"})
        store.set(key, 1e10);
    store.set("char_num", -1e300);
    store.set("gun_num", 4294967299.0);    // a plain cast would wrap it to 3
    ASSERT_TRUE(w.spawn("char", 64, 64));  // reads the build in its create event
    EXPECT_EQ(global.Gun1_dame, 14);
    EXPECT_EQ(global.Gun2_dame, 16);
    EXPECT_EQ(global.Kkey_GP, 32770);
    EXPECT_EQ(global.Ikey_GP, 32772);
    // The store key is bomb_dame, but the global it fills is boom_dame.
    EXPECT_EQ(global.boom_dame, 30);
    EXPECT_EQ(global.char_num, 1);
    EXPECT_EQ(global.gun_num, 1);
}

// The keys are queued before the first step, so they are down throughout the arrival. x0 is read
// after settle(), which keeps any settling from counting as movement.
TEST(PlayerArrival, NoControlUntilTheArrivalSheetEndsWhateverIsHeld) {
    World w(ascii_room(flat));
    w.hold(eng::key::d);
    w.hold(eng::key::k);
    w.hold(eng::key::j);
    char_& p = w.player();
    w.settle();
    const double x0 = p.x;
    int frames = 0;
    while (p.sprite->name == "sprite55") {
        EXPECT_EQ(global.c_controll, 0);
        EXPECT_EQ(p.depth, 201);
        EXPECT_EQ(p.jumpactive, 0);
        EXPECT_DOUBLE_EQ(p.x, x0);
        w.step();
        // Fails the test if the arrival sheet never gives way, which would otherwise loop forever.
        ASSERT_LT(++frames, 300);
    }
    EXPECT_EQ(global.c_controll, 1);
    EXPECT_EQ(p.depth, 0);
    EXPECT_EQ(p.sprite->name, "c1run");
    w.release(eng::key::j);
    w.step(2);
    EXPECT_GT(p.x, x0);  // the held key takes effect once control is on
}

// The phase follows the sheet he shows, not the moment control arrives. Without a run sheet he
// gets control and depth 0 as usual, yet stays in the arriving phase with the HUD off.
TEST(PlayerArrival, AMissingRunSheetKeepsHimArrivingUntilAnotherLookShows) {
    struct Case {
        const char* name;
        bool run_sheet;
    };
    const Case cases[] = {{"with his run sheet", true}, {"without one", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(ascii_room(flat));
        char_& p = w.player();
        p.hp = 3;
        if (!c.run_sheet) p.C_sprite_run = -1;  // no sheet has that number
        w.arrive();
        EXPECT_EQ(p.depth, 0);
        w.step(3);
        // The arrival sheet stays on: the beam and no HUD, as long as it shows.
        EXPECT_EQ(p.sprite->name, c.run_sheet ? "c1run" : "sprite55");
        EXPECT_EQ(p.phase, c.run_sheet ? char_::Phase::in_play : char_::Phase::arriving);
        EXPECT_EQ(p.gui_shown, c.run_sheet ? 1 : 0);
    }
    // The hit pose is a look of his own, so it ends the arrival.
    World w(ascii_room(flat));
    char_& p = w.player();
    // With three hearts the hurt below is not his last, so he takes the hit pose instead of dying.
    p.hp = 3;
    p.C_sprite_run = -1;
    w.arrive();
    ASSERT_TRUE(p.hurt(HurtSource{}));
    // hurt() is called between steps; the phase and the HUD flag are checked once a step has run
    // with the new pose.
    w.step();
    EXPECT_EQ(p.phase, char_::Phase::in_play);
    EXPECT_EQ(p.gui_shown, 1);
}

// Frames count from the fresh room, so arrive() is left out: it would use up steps before the
// count. Checking both 47 and 48 pins the exact frame.
TEST(PlayerArrival, HudFadeTurnsTheGuiOnAtThe48thFrame) {
    World w(ascii_room(flat));
    w.step(47);
    EXPECT_EQ(global.c_draw_gui, 0);
    w.step();
    EXPECT_EQ(global.c_draw_gui, 1);
}

TEST(PlayerWalk, WallsStopHimWithoutTurningHim) {
    struct Case {
        const char* name;
        double start_x;  // 21: his box touches the left wall; 59: the right wall
        std::vector<int> keys;
        double dx;
        double facing;
    };
    // walls at both sides, the floor between: his box spans x - 5 to x + 5
    const std::vector<std::string> room = {"#...#", "#...#", "#.P.#", "#####"};
    // The room is 80 px wide with walls at 0 to 16 and 64 to 80, so a box reaching 5 px each way
    // touches them at x 21 and x 59. From x 32, ten steps at 1 px end at x 22, where the box's
    // left side is at 17, still clear of the wall. Both keys together cancel out and leave his
    // facing alone.
    const std::vector<Case> cases = {
        {"left against the left wall", 21, {eng::key::a}, 0, 1},
        {"right against the right wall", 59, {eng::key::d}, 0, -1},
        {"both keys on open floor", 32, {eng::key::a, eng::key::d}, 0, 1},
        {"left on open floor", 32, {eng::key::a}, -10, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(ascii_room(room));
        w.arrive();
        w.settle();
        char_& p = w.player();
        // Body and instance are set together; moving just one would leave the two disagreeing
        // about where he starts.
        p.body->set_position(c.start_x, p.body->y());
        p.x = c.start_x;
        // the facing he had before: away from the wall he pushes
        p.image_xscale = c.keys.size() == 1 && c.keys[0] == eng::key::d ? -1 : 1;
        for (int k : c.keys) w.hold(k);
        w.step(10);
        EXPECT_DOUBLE_EQ(p.x - c.start_x, c.dx);
        EXPECT_EQ(p.image_xscale, c.facing);
        // Picks the two wall cases: pushing against a wall must not play the walk on the spot.
        if (c.dx == 0 && c.keys.size() == 1) {
            EXPECT_EQ(p.image_speed, 0);  // still standing
            EXPECT_EQ(p.frame(), 0);
        }
    }
}

/** Rise of the feet and the frames in the air for one jump from the floor. */
struct JumpRecord {
    double rise = 0;
    int air_frames = 0;
    double fastest_fall = 0;
};

// He must be standing in control when this is called, because his current y is taken as the floor.
// The key is down for a single step, and that step is not counted in air_frames. If he never lands
// the loop ends at 200 frames, which fails a caller's limit on air time.
JumpRecord jump_once(World& w) {
    char_& p = w.player();
    const double ground = p.y;
    w.hold(eng::key::k);
    w.step();
    w.release(eng::key::k);
    JumpRecord r;
    for (int i = 0; i < 200; ++i) {
        w.step();
        ++r.air_frames;
        // y grows downward, so the rise is the floor's y minus his, and the maximum keeps the
        // peak.
        r.rise = std::max(r.rise, ground - p.y);
        r.fastest_fall = std::max(r.fastest_fall, p.y - p.yprevious);
        // landed: back on the floor and no longer moving by a visible amount
        if (std::fabs(p.y - ground) < 0.5 && std::fabs(p.y - p.yprevious) < 0.01) break;
    }
    return r;
}

TEST(PlayerJump, ClearsThreeTilesAndLandsWithinASecond) {
    World w(ascii_room(flat));
    w.arrive();
    w.settle();
    JumpRecord r = jump_once(w);
    // Three tiles are 48 px; the upper limit of 58 keeps the jump short of a fourth tile at 64.
    EXPECT_GE(r.rise, 48);
    EXPECT_LE(r.rise, 58);
    EXPECT_LT(r.air_frames, 60);
}

TEST(PlayerJump, WalksUpOntoAThreeTileLedge) {
    World w(ascii_room({
        "..........",
        "..........",
        "..........",
        "......####",
        "......####",
        "....P.####",
        "##########",
    }));
    w.arrive();
    w.settle();
    // Both keys go down together, so he presses against the ledge's side while rising and moves
    // onto it once his feet are above its top.
    w.hold(eng::key::d);
    w.hold(eng::key::k);
    w.step(30);
    w.release(eng::key::k);
    w.step(90);
    char_& p = w.player();
    // The ledge begins at column 6, x 96, and its top is row 3, y 48. The floor is at y 96, so he
    // has climbed exactly 48 px.
    EXPECT_GT(p.x, 6 * 16);
    EXPECT_NEAR(p.y, 3 * 16, 1);
}

TEST(PlayerJump, HoldingJumpGivesOneJumpPerLanding) {
    World w(ascii_room(flat));
    w.arrive();
    w.settle();
    w.hold(eng::key::k);
    std::vector<long> jumps;
    char_& p = w.player();
    for (int i = 0; i < 200; ++i) {
        int before = p.jumpactive;
        w.step();
        // A jump is counted where the lock goes from 0 to 1 within one step, so frames with the
        // lock already set add nothing.
        if (before == 0 && p.jumpactive == 1) jumps.push_back(w.game().frame_count());
    }
    // At least two jumps are required, or the loop over the gaps would pass without comparing
    // anything.
    ASSERT_GE(jumps.size(), 2u);
    for (size_t i = 1; i < jumps.size(); ++i) EXPECT_GE(jumps[i] - jumps[i - 1], 40);
}

TEST(PlayerJump, TheHitPoseClearsTheJumpLockTenFramesAfterAHurt) {
    World w(ascii_room(flat));
    w.arrive();
    w.settle();
    char_& p = w.player();
    p.hp = 3;
    w.hold(eng::key::k);
    w.step();
    w.release(eng::key::k);
    ASSERT_EQ(p.jumpactive, 1);
    // The 20 on this alarm is twice the ten frames tested below, so the earlier clearing is the
    // hurt's doing.
    ASSERT_EQ(p.alarm[0], 20);
    p.hurt(HurtSource{});
    // Nine steps leave the lock on and the tenth clears it, which fixes the frame from both sides.
    // The run sheet is back by that same step.
    w.step(9);
    EXPECT_EQ(p.jumpactive, 1);
    w.step();
    EXPECT_EQ(p.jumpactive, 0);
    EXPECT_EQ(p.sprite->name, "c1run");
}

TEST(PlayerFall, NeverFasterThanTheCapFromAnyHeight) {
    // He starts with his feet at y 32 and the floor's top is at 640. At 2.5 px a step those 608 px
    // take about 244 steps, so 400 are enough to reach the cap and land.
    std::vector<std::string> tall(40, "..........");
    tall[1] = "....P.....";
    tall.push_back("##########");
    World w(ascii_room(tall));
    char_& p = w.player();
    w.arrive();
    double fastest = 0;
    for (int i = 0; i < 400; ++i) {
        w.step();
        fastest = std::max(fastest, p.y - p.yprevious);
    }
    EXPECT_LE(fastest, 2.5 + 1e-3);
    // Shows that he really reached the cap; a slower fall would pass the upper limit without
    // testing it.
    EXPECT_GT(fastest, 2.4);
    EXPECT_NEAR(p.y, 40 * 16, 1);  // and he lands on the floor
}

TEST(PlayerRide, StandsOnTheGroundWithTheJointWithoutSinking) {
    World w(ascii_room(flat));
    w.arrive();
    w.settle();
    char_& p = w.player();
    EXPECT_NE(p.phy_joint, 0);
    // A nonzero id is not proof of a joint, since phy_joint can keep its number after the joint
    // has been released.
    EXPECT_TRUE(w.game().physics().joint_exists(p.phy_joint));
    const double y0 = p.y;
    w.step(120);
    // Compares with his own start to catch slow sinking over 120 steps; the next check compares
    // with the floor's top, row 8 at y 128.
    EXPECT_NEAR(p.y, y0, 0.25);
    EXPECT_NEAR(p.y, 8 * 16, 0.5);
}

TEST(PlayerCamera, KeepsHimInTheBandAndClampsToSmallRooms) {
    {
        std::vector<std::string> tall(30, "#......................#");
        tall[2] = "#..........P...........#";
        tall.push_back("########################");
        World w(ascii_room(tall));
        w.arrive();
        for (int i = 0; i < 300; ++i) {
            w.step();
            const eng::View& v = w.game().view();
            double rel = w.player().y - v.y;
            // The band of 56 px from the view's top and bottom holds just while the view can
            // scroll. Once it is clamped at either end of the room he may stand closer to its
            // edge.
            if (v.y > 0 && v.y < w.game().room_height() - v.height) {
                EXPECT_GE(rel, 56 - 3);  // one step of fall behind at most
                EXPECT_LE(rel, v.height - 56 + 3);
            }
        }
        EXPECT_EQ(w.game().view().y, w.game().room_height() - w.game().view().height);
    }
    {
        World w("player_small.tmj");  // 160 x 96: smaller than the view both ways
        w.arrive();
        w.step(5);
        // A room smaller than the view pins it at 0 on both axes, with no negative offset to
        // centre the room.
        EXPECT_EQ(w.game().view().x, 0);
        EXPECT_EQ(w.game().view().y, 0);
    }
}

TEST(PlayerCamera, TakeOverStartsAtTheBottomAndMovesInSixteenPixelSteps) {
    std::vector<std::string> tall(30, "#......................#");
    tall[28] = "#..........P...........#";
    tall.push_back("########################");
    std::string json = ascii_room(tall);
    // a screen mover placed before him
    const std::string list = R"("objects":[)";
    // The mover goes in at the head of the object list, so it is made before the soldier. Its
    // trailing comma needs the list to hold something already, here the soldier. If the text is
    // not found, replace throws.
    json.replace(json.find(list), list.size(),
                 list + R"({"id":99,"type":"obj_screan_move","x":32,"y":32},)");
    World w(json);
    const double bottom = w.game().room_height() - w.game().view().height;
    // Both values are set by loading the room, before any step has run.
    EXPECT_EQ(global.screan_move_take_over, 1);
    EXPECT_EQ(global.screan_move_take_over_offset, bottom);
    w.step();
    EXPECT_EQ(w.game().view().y, bottom);
    // The target is 40 px up but one step covers 16, so the view is first seen at bottom - 16. A
    // second step makes 32 and leaves 8, less than a full step, hence the tolerance of 16 at the
    // end.
    global.screan_move_take_over_offset = bottom - 40;
    w.step();
    EXPECT_EQ(w.game().view().y, bottom - 16);
    w.step(5);
    EXPECT_NEAR(w.game().view().y, bottom - 40, 16);
}

TEST(PlayerPad, PicksUpAPluggedPadAndKeepsTheChosenOne) {
    World w(ascii_room(flat));
    auto pad = [&](eng::InputEvent::Type t, int slot) {
        eng::InputEvent e{t, 0};
        // The slot number travels in the event's finger field. Events are queued, so each one
        // needs a step before its effect can be read.
        e.finger = slot;
        e.name = "pad";
        w.game().input().queue(e);
    };
    // -99 stands for no pad chosen.
    EXPECT_EQ(global.game_padnum, -99);
    pad(eng::InputEvent::Type::pad_connect, 3);
    w.step();
    EXPECT_EQ(global.game_padnum, 3);
    pad(eng::InputEvent::Type::pad_connect, 5);
    w.step();
    // A second pad does not take over while the chosen one is still plugged in.
    EXPECT_EQ(global.game_padnum, 3);
    pad(eng::InputEvent::Type::pad_disconnect, 3);
    w.step();
    // Slot 5 was connected earlier and passed over, yet it is remembered and chosen once slot 3
    // goes.
    EXPECT_EQ(global.game_padnum, 5);
}

}  // namespace
