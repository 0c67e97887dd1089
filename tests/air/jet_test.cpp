// The jet: its two volleys and which one wins, the wall that stops a straight one, the
// cool-down, the turn on being shot, the diagonal latch, the knock-out and death.
#include <gtest/gtest.h>

#include <cmath>

#include "air/air_room.h"
#include "game/enemies/air/jet.h"
#include "game/enemies/air/jet_shots.h"
#include "game/enemies/shots/straight_shot.h"

using air_test::jet_at;
using air_test::place;
using air_test::still_soldier_at;
using air_test::still_world;
using enemy_test::Tally;
using enemy_test::World;

namespace {

// An open hall, the floor's top at y = 96.
const std::vector<std::string> hall{
    "#..............................#", "#..............................#",
    "#..............................#", "#..............................#",
    "#..............................#", "#..............................#",
    "################################",
};
constexpr double floor_y = 96;

struct Volleys {
    int straight = 0;  // straight muzzles made
    int diagonal = 0;  // diagonal muzzles made
};

/** Steps until the jet's current volley has ended (at most max steps), counting muzzles. */
Volleys run_volley(World& w, obj_jet& j, int max = 200) {
    Tally t(w.game(), {"obj_canon_bullet", "obj_jet_bullet1"});
    // The volley may be under way when this is called; otherwise attack is 0 at first, and the
    // loop must not take that for the end. A jet that never fires uses up all max steps and
    // returns zeros, which is how a case can expect no volley.
    bool started = j.attack == 1;
    for (int i = 0; i < max; ++i) {
        w.step();
        t.look();
        if (j.attack == 1) started = true;
        if (started && j.attack == 0) break;
    }
    return {t.made("obj_canon_bullet"), t.made("obj_jet_bullet1")};
}

}  // namespace

TEST(JetVolley, EachSightLineFiresItsOwnVolleyOfTwoAndTheDiagonalWins) {
    struct Case {
        const char* name;
        double soldier_dx, soldier_feet;  // from the jet
        int straight, diagonal;
    };
    // The level soldier's feet are 15 px below the jet. The diagonal one is 40 px ahead and 50
    // down, near the 45 degree line. At 8 ahead and 15 down he is on both, and two diagonal
    // muzzles with no straight one show which volley wins.
    const Case cases[] = {
        {"level ahead", 60, 15, 2, 0},
        {"diagonally below ahead", 40, 50, 0, 2},
        {"on both lines at once", 8, 15, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w = still_world(hall);
        obj_jet& j = jet_at(w, 120, 30);
        still_soldier_at(w, 120 + c.soldier_dx, 30 + c.soldier_feet);
        const Volleys v = run_volley(w, j);
        EXPECT_EQ(v.straight, c.straight);
        EXPECT_EQ(v.diagonal, c.diagonal);
    }
}

TEST(JetVolley, AStraightVolleyNeedsAClearLineAndADiagonalOneDoesNot) {
    // A pillar at x 160..176 from y 48 to the floor, and a ledge at x 112..128, y 48..64.
    const std::vector<std::string> pillar{
        "#..............................#", "#..............................#",
        "#..............................#", "#.........#....................#",
        "#.........#....................#", "#.........#....................#",
        "################################",
    };
    const std::vector<std::string> ledge{
        "#..............................#", "#..............................#",
        "#..............................#", "#......#.......................#",
        "#..............................#", "#..............................#",
        "################################",
    };
    struct Case {
        const char* name;
        const std::vector<std::string>* room;
        double jet_x, jet_y, soldier_x;
        int straight, diagonal;
    };
    // The first soldier is level as in the test above, 96 - 81 = 15 px lower, and only the pillar
    // at x = 160 stands between 120 and 200. The line to the second runs from (100, 40) to (150,
    // 96) and is at about y = 53 when x = 112, inside the ledge, yet both muzzles must come.
    const Case cases[] = {
        {"level, the pillar between", &pillar, 120, 81, 200, 0, 0},
        {"below ahead, the ledge between", &ledge, 100, 40, 150, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w = still_world(*c.room);
        obj_jet& j = jet_at(w, c.jet_x, c.jet_y);
        still_soldier_at(w, c.soldier_x, floor_y);
        const Volleys v = run_volley(w, j, 150);
        EXPECT_EQ(v.straight, c.straight);
        EXPECT_EQ(v.diagonal, c.diagonal);
    }
}

TEST(JetVolley, AVolleyStandsStillAndTheNextStartsSixtyStepsAfterItsSecondShot) {
    World w = still_world(hall);
    obj_jet& j = jet_at(w, 120, 60);
    still_soldier_at(w, 200, 75);
    w.step();
    ASSERT_EQ(j.attack, 1);
    const double x = j.x;
    int ended = -1, restarted = -1;
    for (int i = 1; i < 300 && restarted < 0; ++i) {
        // attack is read before each step, so a change from 1 to 0 marks the end of the volley and
        // one from 0 to 1 the next start.
        const double before = j.attack;
        if (before == 1) {
            EXPECT_NEAR(j.x, x, 1e-6) << "it stands while firing";
        }
        w.step();
        if (before == 1 && j.attack == 0 && ended < 0) ended = i;
        // Keep it in sight of him while it cools down.
        if (ended >= 0 && j.attack == 0) place(j, x, j.y);
        if (ended >= 0 && before == 0 && j.attack == 1) restarted = i;
    }
    // Without an end the difference below would be taken from the -1 that ended starts with. Both
    // marks come from one counter, so they differ by a number of steps.
    ASSERT_GE(ended, 0);
    EXPECT_EQ(restarted - ended, obj_jet::cool_steps);
}

TEST(JetVolley, TwoStraightShotsOneAtEachEndOfTheFiringSheet) {
    World w = still_world(hall);
    obj_jet& j = jet_at(w, 120, 60);
    still_soldier_at(w, 200, 75);
    Tally t(w.game(), {"obj_canon_bullet"});
    std::vector<int> shots;
    for (int i = 0; i < 120 && shots.size() < 2; ++i) {
        w.step();
        const int before = t.made("obj_canon_bullet");
        t.look();
        if (t.made("obj_canon_bullet") > before) shots.push_back(i);
    }
    ASSERT_EQ(shots.size(), 2u);
    const int loop = air_test::sheet_steps(w, obj_jet::straight_sprite);
    // The first may be a step early or late against the start of the volley, but the second must
    // follow exactly one full sheet later.
    EXPECT_NEAR(shots[0], loop, 1);
    EXPECT_EQ(shots[1] - shots[0], loop);
    auto* muzzle = w.one("obj_canon_bullet");
    ASSERT_NE(muzzle, nullptr);
    EXPECT_NEAR(muzzle->x, j.x + 10, 1e-6);
    EXPECT_NEAR(muzzle->y, j.y + 6, 1e-6);
    EXPECT_EQ(muzzle->depth, obj_jet::muzzle_depth);
}

TEST(JetVolley, ShotFromBehindItTurnsOnTheSoldierAndFiresOnlyIfItThenSeesHim) {
    struct Case {
        const char* name;
        double soldier_dx;  // from the jet, which faces right
        bool cooling;
        double facing;
        bool fires;
    };
    // The jet is at x = 260, so him at 200 is near enough to fire at once it has turned, and him
    // at 60 is not. In the third case he is as near as in the first, so only the cool-down keeps
    // the jet from turning.
    const Case cases[] = {
        {"him behind in range", -60, false, -1, true},
        {"him behind out of range", -200, false, -1, false},
        {"while it cools down", -60, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w = still_world(hall);
        obj_jet& j = jet_at(w, 260, 60);
        still_soldier_at(w, 260 + c.soldier_dx, 75);
        // In this first step he is behind a jet that faces right, so nothing starts; what follows
        // comes from the hit alone.
        w.step();
        ASSERT_EQ(j.attack, 0);
        if (c.cooling) {
            // The cool-down is set by hand: the flag and an alarm of 100 steps, far longer than
            // the single step tested.
            j.attack2 = 1;
            j.alarm[obj_jet::cooled] = 100;
        }
        j.hit = 1;
        w.step();
        EXPECT_EQ(j.image_xscale, c.facing);
        EXPECT_EQ(j.attack, c.fires ? 1 : 0);
        if (!c.cooling && !c.fires) {
            const double x = j.x;
            w.step(10);
            EXPECT_NEAR(j.x - x, -10, 0.01) << "toward him at 1 px a step";
        }
    }
}

TEST(JetVolley, TheDiagonalLatchMakesTheNextDiagonalVolleySitOutItsFirstLoop) {
    World w = still_world(hall);
    obj_jet& j = jet_at(w, 120, 30);
    still_soldier_at(w, 160, 80);
    // For each volley: the step of its first shot and of its sheet's first end.
    auto volley = [&](int& first_shot, int& first_end) {
        Tally t(w.game(), {"obj_jet_bullet1"});
        first_shot = first_end = -1;
        double index = j.image_index;
        for (int i = 0; i < 200 && j.attack == 1; ++i) {
            w.step();
            t.look();
            if (first_shot < 0 && t.made("obj_jet_bullet1") > 0) first_shot = i;
            // A fall of image_index means that the sheet has run to its end and begun again, so
            // the first fall is the end of the first loop.
            if (first_end < 0 && j.image_index < index) first_end = i;
            index = j.image_index;
        }
    };
    // He is 40 px ahead and 50 below, on the diagonal, so this step starts a volley; the steps
    // inside it are counted from the next one.
    w.step();
    ASSERT_TRUE(j.diagonal_volley());
    int shot1, end1;
    volley(shot1, end1);
    EXPECT_LT(shot1, end1) << "the first fires within its first loop";
    EXPECT_EQ(j.latch, 1);

    // Cooled down and back in place, it starts the next.
    const double x = 120;
    for (int i = 0; i < 200 && j.attack == 0; ++i) {
        // While cooling down the jet flies on and may lose him. In the last step of the cool-down
        // it is put back at x = 120, at cruising speed and facing right, so that he is again 40 px
        // ahead when it next looks.
        if (j.alarm[obj_jet::cooled] == 1) {
            place(j, x, j.y);
            j.speed = obj_jet::cruise_speed;
            j.image_xscale = 1;
        }
        w.step();
    }
    ASSERT_TRUE(j.diagonal_volley());
    int shot2, end2;
    volley(shot2, end2);
    EXPECT_GT(shot2, end2) << "the next fires only after its first loop has ended";
}

TEST(JetKnockOut, ItLiesStillThenGetsUpFacingItsWayAndClimbsBackToItsHeight) {
    World w = still_world(hall);
    obj_jet& j = jet_at(w, 200, 40);
    w.step();
    j.speed = -obj_jet::cruise_speed;
    w.step();
    ASSERT_EQ(j.image_xscale, -1);
    j.hp = 77;
    j.flip = 1;
    w.step();
    auto* form = static_cast<obj_jet_flip*>(w.one("obj_jet_flip"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(w.count("obj_jet"), 0);
    EXPECT_EQ(form->hp, 77);
    EXPECT_NEAR(form->savey, 40, 1e-4);
    EXPECT_EQ(form->image_xscale, -1);
    w.step(160);
    ASSERT_EQ(w.count("obj_jet_flip"), 0);
    // j must not be used any more: getting up makes another obj_jet, which has to be fetched by
    // name.
    auto* back = static_cast<obj_jet*>(w.one("obj_jet"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->hp, 77);
    EXPECT_EQ(back->speed, -1);
    EXPECT_NEAR(back->savey, 40, 1e-4);
    const double low = back->y;
    // Starting lower than y = 60, it has over 20 px to climb to 40, so the ten steps measured next
    // are all climbing. The 100 after that cover even the whole way up from the floor at 96.
    ASSERT_GT(low, 60);
    w.step(10);
    EXPECT_NEAR(low - back->y, 10, 1) << "one pixel a step";
    w.step(100);
    EXPECT_NEAR(back->y, 40, 1e-4);
    const double x = back->x;
    w.step(10);
    EXPECT_NEAR(x - back->x, 10, 0.01);
}

TEST(JetDeath, BothFormsLeaveAFiveCoinAndTheJetBurst) {
    struct Case {
        const char* name;
        const char* kind;
        double burst_dy, burst_yscale;
    };
    const Case cases[] = {
        {"flying", "obj_jet", 0, 1},
        {"knocked out", "obj_jet_flip", 10, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w = still_world(hall);
        auto* e = static_cast<game::Enemy*>(w.spawn(c.kind, 200, 40));
        e->depth = 5;
        // The knocked-out form gets 60 steps; it must not have got up by then, as e would point to
        // a form that is gone. std::string makes the condition compare text and not pointers.
        w.step(c.kind == std::string("obj_jet") ? 1 : 60);
        const double x = e->x, y = e->y;
        e->hp = -1;
        Tally t(w.game(), {"obj_coin5", "obj_jet_explo"});
        w.step();
        t.look();
        EXPECT_EQ(w.count(c.kind), 0);
        ASSERT_EQ(t.made("obj_coin5"), 1);
        ASSERT_EQ(t.made("obj_jet_explo"), 1);
        eng::Instance* burst = w.one("obj_jet_explo");
        EXPECT_NEAR(burst->x, x, 1e-6);
        EXPECT_NEAR(burst->y, y + c.burst_dy, 1e-6);
        EXPECT_EQ(burst->depth, 4);
        EXPECT_EQ(burst->image_yscale, c.burst_yscale);
    }
}

TEST(FlyerTurns, JetsAndCoptersTurnAtGroundAndAtTurnMarkersAtTheirHeight) {
    // Ground at x 304..320 and a turn marker at x 304..320, each on one flying height.
    const std::vector<std::string> room{
        "#..............................#", "#..................m...........#",
        "#..............................#", "#..................#...........#",
        "#..............................#", "################################",
    };
    struct Case {
        const char* name;
        const char* kind;
        double y;
        double speed_back;
    };
    const Case cases[] = {
        {"jet at ground", "obj_jet", 60, -0.7},
        {"jet at a marker", "obj_jet", 28, -0.7},
        {"copter at ground", "obj_copter", 60, -1},
        {"copter at a marker", "obj_copter", 28, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w = still_world(room, {{'m', "jet_stop_block"}});
        // Both kinds are read as obj_dog, so each must derive from it for this cast to hold.
        auto& e = *static_cast<obj_dog*>(w.spawn(c.kind, 240, c.y));
        // The greatest x is kept because by the end of the 120 steps the flyer is on its way back.
        // A jet at 0.7 px a step needs about 69 steps for the 48 px from 240 to 288, where its
        // edge, 16 px ahead, meets x = 304.
        double furthest = e.x;
        for (int i = 0; i < 120; ++i) {
            w.step();
            furthest = std::max(furthest, e.x);
        }
        EXPECT_EQ(e.speed, c.speed_back);
        // Its box's right edge reaches x = 304 and no further.
        EXPECT_GT(furthest + 16, 304);
        EXPECT_LT(furthest, 300);
    }
}
