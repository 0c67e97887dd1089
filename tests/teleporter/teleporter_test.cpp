// The level-end booth: opening, the level-complete menu, backing out, the beam and the
// room change that follows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/outside/adverts.h"
#include "game/globals.h"
#include "game/player/teleporter/tele_effect.h"
#include "game/startup/coins.h"
#include "teleporter/booth_room.h"

namespace {

using tele_test::BoothRoom;
using namespace tele_test;

// Index of the room that the menu's exit sends the beam to, compared with room_go.
constexpr int cover = 3;
// the level-complete menu's touch codes for the next level and the exit
constexpr int key_next = eng::key::numpad0, key_exit = eng::key::numpad3;

// Picks the analytics calls whose first argument starts with Level_Complete_, so other service
// calls do not disturb the counts.
std::vector<eng::ServiceCall> level_complete_events(eng::Game& g) {
    std::vector<eng::ServiceCall> out;
    for (const eng::ServiceCall& c : g.service_calls())
        if (c.service == "analytics" && !c.args.empty() && c.args[0].starts_with("Level_Complete_"))
            out.push_back(c);
    return out;
}

std::vector<tele_effect*> beams(BoothRoom& w) {
    return w.game().all<tele_effect>();
}

// ---------------------------------------------------------------- leaving the level

struct LeaveCase {
    const char* name;
    std::vector<int> presses;  // one key a frame
    int room_go;               // where the beam goes: -1 for the next room
};

class Leaving : public ::testing::TestWithParam<LeaveCase> {};

// Whichever way the menu is left, the next room is what gets saved; the exit changes just where
// the beam goes.
TEST_P(Leaving, SavesTheNextRoomAndTheCoinsOnceAndStartsOneBeam) {
    const LeaveCase& c = GetParam();
    BoothRoom w("Level_05", eng::System::android);
    const int next = w.game().room_index() + 1;
    // Changed before the menu is used, so the save written on leaving must hold this amount.
    game::coin_change(24);
    const double coinb = global.coinb;
    w.open_menu();
    ASSERT_EQ(w.saved().count("Save_Room"), 0u) << "opening alone must save nothing";

    for (int key : c.presses) w.press(key);
    // The extra steps give a repeated action time to show up as a second beam or event.
    w.step(3);

    auto saved = w.saved();
    EXPECT_EQ(saved["Save_Room"], next);
    EXPECT_EQ(saved["coina"], 24);
    EXPECT_EQ(saved["coinb"], coinb);
    ASSERT_EQ(beams(w).size(), 1u);
    EXPECT_EQ(beams(w)[0]->room_go, c.room_go < 0 ? next : c.room_go);
    EXPECT_DOUBLE_EQ(beams(w)[0]->y, ground_y - 32);
    auto events = level_complete_events(w.game());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].args, (std::vector<std::string>{"Level_Complete_Level_05", "Level_05",
                                                        "Level_05", "Level_05"}));
    EXPECT_FALSE(w.first("char_draw_gui")->visible);
    EXPECT_EQ(w.booth_touch_keys(), 0);
}

// The selection starts on next level and runs round four entries: one step left wraps from 0 to 3,
// the exit, and three steps right reach the same entry.
INSTANTIATE_TEST_SUITE_P(
    Menu, Leaving,
    ::testing::Values(LeaveCase{"NextByConfirm", {eng::key::j}, -1},
                      LeaveCase{"NextByTouchCode", {key_next}, -1},
                      LeaveCase{"ExitByTouchCode", {key_exit}, cover},
                      LeaveCase{"ExitByLeftRoundThenConfirm", {eng::key::a, eng::key::j}, cover},
                      LeaveCase{"ExitByRightThriceThenConfirm",
                                {eng::key::d, eng::key::d, eng::key::d, eng::key::j},
                                cover}),
    [](const auto& info) { return std::string(info.param.name); });

// The save is checked as well, to show that leaving worked and just the event is missing.
TEST(Leaving, TheLevelCompleteEventIsAndroidOnly) {
    BoothRoom w("Level_05", eng::System::windows);
    w.open_menu();
    w.press(key_next);
    w.step();
    EXPECT_TRUE(level_complete_events(w.game()).empty());
    EXPECT_EQ(w.saved()["Save_Room"], w.game().room_index() + 1);
}

struct SameFrameCase {
    const char* name;
    int select;  // where the selection stands when both go down
    int a, b;
    int room_go;  // -1 for the next room
};

class SameFrame : public ::testing::TestWithParam<SameFrameCase> {};

// Each case presses two keys that ask for different rooms. A touch code beats the confirm key, and
// the next-level code beats the exit code; the loser must add no second beam or event.
TEST_P(SameFrame, NextLevelAndExitTogetherActOnce) {
    const SameFrameCase& c = GetParam();
    BoothRoom w("Level_05", eng::System::android);
    const int next = w.game().room_index() + 1;
    w.open_menu();
    // Three moves right put the selection on the exit, entry 3.
    for (int i = 0; i < c.select; ++i) w.press(eng::key::d);
    w.press_together(c.a, c.b);
    w.step(5);
    ASSERT_EQ(beams(w).size(), 1u);
    EXPECT_EQ(beams(w)[0]->room_go, c.room_go < 0 ? next : c.room_go);
    EXPECT_EQ(level_complete_events(w.game()).size(), 1u);
    EXPECT_EQ(w.saved()["Save_Room"], next);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, SameFrame,
    ::testing::Values(SameFrameCase{"BothTouchCodes", 0, key_next, key_exit, -1},
                      SameFrameCase{"ConfirmOnExitAndNextCode", 3, eng::key::j, key_next, -1},
                      SameFrameCase{"ConfirmOnNextAndExitCode", 0, eng::key::j, key_exit, cover}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the end of the order

TEST(LastRooms, TheLastLevelLeadsToTheTutorialRoom) {
    BoothRoom w("Level_46", eng::System::android);
    w.open_menu();
    w.press(key_next);
    w.step();
    // The index is written out, not worked out from room_index(), so this fails when the room
    // order shifts.
    EXPECT_EQ(w.saved()["Save_Room"], 52);
    ASSERT_EQ(beams(w).size(), 1u);
    EXPECT_EQ(beams(w)[0]->room_go, 52);
}

struct NoNextCase {
    const char* name;
    const char* room;
    bool next_built;
};

class NoNextRoom : public ::testing::TestWithParam<NoNextCase> {};

// The exit is refused along with next level, because leaving either way saves the next room and
// here there is none.
TEST_P(NoNextRoom, TheMenuStaysNothingIsSavedAndBackingOutStillWorks) {
    const NoNextCase& c = GetParam();
    BoothRoom w(c.room, eng::System::android, c.next_built);
    w.open_menu();
    w.press(key_next);
    w.step();
    w.press(key_exit);
    w.step();
    EXPECT_TRUE(beams(w).empty());
    EXPECT_TRUE(level_complete_events(w.game()).empty());
    EXPECT_EQ(w.saved().count("Save_Room"), 0u);
    // The touch keys are gone while the menu is up; press queues the codes directly and does not
    // need them.
    EXPECT_EQ(w.booth_touch_keys(), 0);
    EXPECT_EQ(w.booth().close, 1);

    w.press(eng::key::k);
    EXPECT_EQ(w.count("tele_port_close"), 1);
    // Long enough for the closing to end and leave a fresh booth with its four keys registered
    // again.
    w.step(60);
    EXPECT_EQ(w.count("tele_port_close"), 0);
    EXPECT_EQ(w.booth().active, 0);
    EXPECT_EQ(w.booth_touch_keys(), 4);
}

// The two ways to have no next room: the order ends after the tutorial, or the next level has a
// place in the order but its file was removed.
INSTANTIATE_TEST_SUITE_P(LastRooms, NoNextRoom,
                         ::testing::Values(NoNextCase{"EndOfTheOrder", "tutorial", true},
                                           NoNextCase{"NextLevelNotBuilt", "Level_05", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- backing out

class BackingOut : public ::testing::TestWithParam<int> {};

// The counts must be the same after each round, so the run of three catches a booth, background or
// key left over from the round before.
TEST_P(BackingOut, LeavesOneBoothOneBackgroundAndFourKeys) {
    BoothRoom w("Level_05");
    EXPECT_EQ(w.booth_touch_keys(), 4) << "registered while still closed";
    for (int round = 0; round < GetParam(); ++round) {
        w.open_menu();
        EXPECT_EQ(w.first("char")->depth, 299);
        w.press(eng::key::k);
        ASSERT_EQ(w.count("tele_port_close"), 1);
        // Stops on the very step the closing ends, as the 15 steps until control returns are
        // counted from there.
        for (int i = 0; i < 100 && w.count("tele_port_close") > 0; ++i) w.step();
        ASSERT_EQ(w.count("tele_port_close"), 0);
        EXPECT_EQ(w.count("tele_port_putton_room"), 1);
        EXPECT_EQ(w.count("teleport_background"), 1);
        EXPECT_EQ(w.booth_touch_keys(), 4);
        EXPECT_EQ(w.booth().active, 0);
        EXPECT_FALSE(w.booth().visible);
        EXPECT_EQ(w.first("char")->depth, 0);
        // control comes back through the player's hand-back, 15 steps on
        w.step(14);
        EXPECT_EQ(global.c_controll, 0);
        w.step();
        EXPECT_EQ(global.c_controll, 1);
    }
}

// The values are the number of times the booth is opened and backed out of in one room.
INSTANTIATE_TEST_SUITE_P(Rounds, BackingOut, ::testing::Values(1, 3));

TEST(BackingOut, JumpDoesNothingWhileTheDoorOpensNorOnceTheBeamRuns) {
    BoothRoom w("Level_05");
    for (int i = 0; i < 400 && global.c_controll == 0; ++i) w.step();
    w.hold(eng::key::j);
    // Three steps are enough to start the door but not to finish it: active is 1 while close is
    // still 0.
    w.step(3);
    ASSERT_EQ(w.booth().active, 1);
    ASSERT_EQ(w.booth().close, 0);
    w.press(eng::key::k);
    w.step();
    EXPECT_EQ(w.count("tele_port_close"), 0);
    for (int i = 0; i < 100 && w.booth().close == 0; ++i) w.step();
    w.release(eng::key::j);
    w.step();
    ASSERT_EQ(w.booth().close, 1);

    // Second half: the beam now runs, and the jump key that backs out of an open menu must leave
    // the booth alone.
    w.press(key_next);
    w.step();
    ASSERT_EQ(beams(w).size(), 1u);
    w.press(eng::key::k);
    w.step();
    EXPECT_EQ(w.count("tele_port_close"), 0);
    EXPECT_EQ(w.count("tele_port_putton_room"), 1);
}

TEST(Bombs, ABombDroppedJustBeforeTalkingVanishesWithoutExploding) {
    BoothRoom w("Level_05");
    for (int i = 0; i < 400 && global.c_controll == 0; ++i) w.step();
    // The bomb is dropped first and must be gone after the single step in which the talk key goes
    // down.
    w.press(eng::key::i);
    ASSERT_EQ(w.count("char_boom"), 1);
    w.hold(eng::key::j);
    w.step();
    EXPECT_EQ(w.count("char_boom"), 0);
    // Keeps watching after the bomb is gone, so a late explosion would be caught as well.
    for (int i = 0; i < 80; ++i) {
        w.step();
        ASSERT_EQ(w.count("char_bomb_explo"), 0);
    }
}

// ---------------------------------------------------------------- the beam

/** Steps until the beam's sheet has ended; its fade then grows. */
tele_effect& beam_built(BoothRoom& w) {
    w.open_menu();
    w.press(key_next);
    // The beam does not have to exist right after the press, so the list is tested for empty
    // before its first entry is read.
    for (int i = 0; i < 200 && (beams(w).empty() || beams(w)[0]->grow == 0); ++i) w.step();
    if (beams(w).empty() || beams(w)[0]->grow == 0) throw std::runtime_error("no beam built");
    return *beams(w)[0];
}

// Steps are counted from the one on which grow became non-zero: after 19 the screen is not yet
// black, after 20 it is, after 39 the old room still runs and the 40th changes it.
TEST(Beam, BlackAfterTwentyStepsAndTheNextRoomOnTheFortieth) {
    BoothRoom w("Level_0");
    tele_effect& beam = beam_built(w);
    EXPECT_EQ(beam.frame(), 6);
    w.step(19);
    EXPECT_LT(beam.alpha, 1);
    w.step();
    EXPECT_GE(beam.alpha, 1);
    w.step(19);
    EXPECT_EQ(w.game().room_name(), "Level_0");
    w.step();
    EXPECT_EQ(w.game().room_name(), "Level_01");
}

struct GateCase {
    const char* name;
    int ads;
    bool shown;
};

class BeamGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(BeamGate, TheRoomChangeShowsAnInterstitialOnlyWhenDueAndAllowed) {
    const GateCase& c = GetParam();
    BoothRoom w("Level_0", eng::System::android);
    beam_built(w);
    // An advert is ready and the count is past its maximum in both cases, so the ads switch alone
    // decides the outcome.
    w.game().adverts().set_ready(eng::AdKind::interstitial, true);
    global.ads = c.ads;
    global.ads_count = global.ads_count_max + 5;
    global.Admob_reward_reborn = 1;
    // The change needs 40 steps from here, so 60 leaves some slack.
    for (int i = 0; i < 60 && w.game().room_name() == "Level_0"; ++i) w.step();
    ASSERT_EQ(w.game().room_name(), "Level_01");
    // A count back below 1 is the sign that the interstitial was shown; the reborn flag is cleared
    // either way.
    EXPECT_EQ(global.ads_count < 1, c.shown);
    EXPECT_EQ(global.Admob_reward_reborn, 0);
}

INSTANTIATE_TEST_SUITE_P(Ads, BeamGate,
                         ::testing::Values(GateCase{"Allowed", 1, true},
                                           GateCase{"SwitchedOff", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Beam, ARoomGoneBeforeTheChangeClearsTheScreenAndGivesTheMenuBack) {
    BoothRoom w("Level_05");
    tele_effect& beam = beam_built(w);
    // The handle gives null once the beam is gone, whereas the reference must not be read after
    // that.
    const eng::Handle handle = beam.handle();
    // Removed after the beam has started, since the menu refuses a room that is already missing.
    // The file is the copy in the test's folder, not the asset.
    std::filesystem::remove(w.game().rooms_dir() + "/Level_06.tmj");
    global.ads_count = global.ads_count_max + 5;
    double darkest = 0;
    for (int i = 0; i < 200 && w.game().get(handle); ++i) {
        // Read before the step, while the loop condition has just shown that the beam still lives.
        darkest = std::max(darkest, beam.alpha);
        w.step();
    }
    EXPECT_EQ(w.game().get(handle), nullptr) << "the black never cleared";
    // Full black is reached at 1, so a peak above 2 shows the fade ran well past it before
    // clearing.
    EXPECT_GT(darkest, 2);
    EXPECT_EQ(w.game().room_name(), "Level_05");
    EXPECT_GT(global.ads_count, global.ads_count_max) << "no gate without a room change";
    const auto& lines = w.game().debug_lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("tele_effect:"); }));
    EXPECT_TRUE(w.first("char_draw_gui")->visible);
    // the menu is back, and backing out still hands control over
    EXPECT_EQ(w.booth().close, 1);
    // Control returns some steps after backing out, so the loop waits for it, for at most 100
    // steps.
    w.press(eng::key::k);
    for (int i = 0; i < 100 && global.c_controll == 0; ++i) w.step();
    EXPECT_EQ(global.c_controll, 1);
}

}  // namespace
