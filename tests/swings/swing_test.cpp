// Swings and balls on ropes: their periods and bounds, the height reset at the bottom,
// the arc speed, the pivot search and the rope, and the platform's attachments.
#include <gtest/gtest.h>

#include <cmath>

#include "game/globals.h"
#include "game/level/swings/trap_swing_block.h"
#include "game/level/swings/trap_swing_center.h"
#include "game/level/swings/trap_swing_spine.h"
#include "support/test_game.h"
#include "swings/swing_room.h"

namespace {

using swings_test::named;
using swings_test::only;
using swings_test::Placed;
using swings_test::room;

// A trap_swing_center is placed by its corner, not its middle: at (100, 40) its rope hangs from
// (116, 48), 16 px further right and 8 px further down.
constexpr double pivot_x = 100, pivot_y = 40;
constexpr double under = pivot_x + 16;  // straight below the pivot's ring

struct Swing {
    explicit Swing(const std::vector<Placed>& objects) : tg(test::TestGame::Real{}) {
        // The globals outlive each test, so they are reset before the room loads; otherwise a
        // pause set by one test would freeze the swings of the next.
        global = Globals{};
        tg.load_room(room(objects));
    }
    eng::Game& g() { return tg.game(); }
    test::TestGame tg;
};

// The other kinds used here, such as trap_swing_block_r or trap_swing_circle, must count as one of
// these two classes to get a motion. The pointer leads into the instance itself, so it is good
// only as long as that instance lives.
game::SwingMotion* motion(eng::Instance* i) {
    if (!i) return nullptr;
    if (i->is<trap_swing_block>()) return &static_cast<trap_swing_block*>(i)->swing;
    if (i->is<trap_swing_spine>()) return &static_cast<trap_swing_spine*>(i)->swing;
    return nullptr;
}

/** Steps until omega_speed changes sign; the number of steps, or -1 past limit. */
int steps_to_turn(Swing& s, game::SwingMotion& m, int limit = 400) {
    // The direction is taken at entry and the step that flips it is counted too. A call made right
    // after a turn therefore measures the whole way to the next turn.
    const bool up = m.omega_speed > 0;
    for (int n = 1; n <= limit; ++n) {
        s.tg.step();
        if ((m.omega_speed > 0) != up) return n;
    }
    return -1;
}

TEST(SwingPeriod, EachKindTurnsAtItsBoundAndSwingsBackInItsTime) {
    struct Case {
        const char* kind;
        int first_turn;      // steps from the bottom to the first bound
        double bound;        // where it turns first
        int bound_to_bound;  // steps from then on
    };
    // A trap_swing_spine gains 1 degree a step: from 180 it is at 220 after 40 steps and its speed
    // changes sign on the 41st. From bound to bound it has 80 degrees to go, so the turn shows on
    // step 81.
    const Case cases[] = {
        {"trap_swing_block", 43, 210, 86},           {"trap_swing_block_r", 43, 150, 86},
        {"trap_swing_spine", 41, 220, 81},           {"trap_swing_spine_r", 41, 140, 81},
        {"trap_swing_spine_big", 41, 220, 81},       {"trap_swing_spine_big_r", 41, 140, 81},
        {"trap_swing_spine_big_slow", 81, 220, 161},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Swing s({{"trap_swing_center", pivot_x, pivot_y}, {c.kind, under, 120}});
        game::SwingMotion* m = motion(only(s.g(), c.kind));
        ASSERT_NE(m, nullptr);
        // The swing starts at the bottom, so its first way is half as long as the later ones.
        EXPECT_EQ(m->omega, 180);
        EXPECT_EQ(steps_to_turn(s, *m), c.first_turn);
        // Compared exactly, since the angle has to be on the bound itself at the turn and not a
        // part of a step beyond it. It must be read here, before the next call moves the swing on.
        EXPECT_EQ(m->omega, c.bound);
        // The first of these two calls runs to the opposite bound and the second runs back, so a
        // swing that is quicker one way than the other fails.
        EXPECT_EQ(steps_to_turn(s, *m), c.bound_to_bound);
        EXPECT_EQ(steps_to_turn(s, *m), c.bound_to_bound);
    }
}

TEST(SwingPeriod, FullTurnBallsGoRoundOverTheirPivotInNinetyStepsAHalf) {
    for (const char* kind : {"trap_swing_circle", "trap_swing_circle_r"}) {
        SCOPED_TRACE(kind);
        Swing s({{"trap_swing_center", pivot_x, pivot_y}, {kind, under, 100}});
        eng::Instance* ball = only(s.g(), kind);
        ASSERT_NE(ball, nullptr);
        game::SwingMotion* m = motion(ball);
        // y grows downwards, so the highest point reached is the smallest y.
        double highest = ball->y;
        // At 2 degrees a step a turn of 360 degrees takes 180 steps, and step 90 is the top.
        for (int n = 1; n <= 180; ++n) {
            s.tg.step();
            highest = std::min(highest, ball->y);
            EXPECT_EQ(m->omega_speed, std::string(kind).ends_with("_r") ? -2 : 2);
            if (n == 90) {
                // The top is 360 for the ball that counts up from 180 and 0 for the one that
                // counts down. Both values are accepted, so it does not matter whether the angle
                // has been wrapped yet.
                EXPECT_TRUE(m->omega == 0 || m->omega == 360) << m->omega;
            }
        }
        // This holds only if the angle wraps once on the way: without that it would end at 540 or
        // at -180.
        EXPECT_NEAR(m->omega, 180, 1e-9);
        EXPECT_LT(highest, pivot_y) << "never passed over its pivot";
        EXPECT_NEAR(ball->x, under, 0.5) << "a turn ends where it began";
    }
}

TEST(SwingHeight, AfterAHundredSwingsTheBottomIsTheRestHeightAgain) {
    struct Case {
        const char* kind;
        int swing;  // steps there and back
    };
    // A swing there and back is two ways from bound to bound: 2 x 86 = 172, 2 x 81 = 162 and 2 x
    // 161 = 322. The circle's 180 is 360 degrees at 2 a step.
    const Case cases[] = {{"trap_swing_block", 172},
                          {"trap_swing_spine_r", 162},
                          {"trap_swing_spine_big_slow", 322},
                          {"trap_swing_circle", 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Swing s({{"trap_swing_center", pivot_x, pivot_y}, {c.kind, under, 150}});
        eng::Instance* body = only(s.g(), c.kind);
        ASSERT_NE(body, nullptr);
        game::SwingMotion* m = motion(body);
        // The rest height is the y at which the swing was placed.
        EXPECT_EQ(m->yset, 150);
        // The body is moved by its velocity step after step, so small errors could add up over
        // this many swings: 17200 steps for the platform.
        s.tg.step(100 * c.swing);
        // Walk on to the next pass through the bottom, where the height is put back.
        int guard = 0;
        while (std::abs(m->omega - 180) >= 1 && guard++ < 400) s.tg.step();
        // The longest swing here takes 322 steps, so 400 without coming within a degree of 180
        // means that it no longer passes the bottom.
        ASSERT_LT(guard, 400);
        // The step that put it back also moved it by that step's velocity.
        EXPECT_NEAR(body->y, m->yset + body->body->vy(), 1e-3);
        EXPECT_NEAR(body->x, under, 1.0);
    }
}

TEST(SwingSpeed, ABallSixtyPixelsUnderItsPivotMovesOnePixelAStep) {
    Swing s({{"trap_swing_center", pivot_x, pivot_y}, {"trap_swing_spine", under, pivot_y + 60}});
    eng::Instance* ball = only(s.g(), "trap_swing_spine");
    ASSERT_NE(ball, nullptr);
    // The speed is leght / 60 x omega_speed, here 60 / 60 x 1 = 1. A true arc of radius 60 would
    // give 60 x pi / 180 = 1.047 px for each degree, which the tolerance of 0.001 tells apart.
    for (int n = 0; n < 30; ++n) {
        const double x0 = ball->x, y0 = ball->y;
        s.tg.step();
        EXPECT_NEAR(std::hypot(ball->x - x0, ball->y - y0), 1, 1e-3) << "step " << n;
    }
    // Starting at the bottom with a positive speed it goes left and up.
    EXPECT_LT(ball->x, under);
    EXPECT_LT(ball->y, pivot_y + 60);
}

TEST(SwingPivot, ASwingFindsItsPivotWhicheverIsPlacedFirst) {
    for (bool pivot_first : {true, false}) {
        for (const char* kind : {"trap_swing_block", "trap_swing_spine", "trap_swing_circle"}) {
            SCOPED_TRACE(std::string(kind) + (pivot_first ? ", pivot first" : ", swing first"));
            std::vector<Placed> objects{{kind, under, 120},
                                        {"trap_swing_center", pivot_x, pivot_y}};
            // The room keeps the order of the list, so this swap decides whether the pivot comes
            // before or after the swing that looks for it.
            if (pivot_first) std::swap(objects[0], objects[1]);
            Swing s(objects);
            game::SwingMotion* m = motion(only(s.g(), kind));
            ASSERT_NE(m, nullptr);
            // Read before any step: the search has to be over once the room is loaded.
            EXPECT_EQ(m->state, game::SwingMotion::State::swinging);
            // 80 is 120 - 40, so the length counts from the pivot's own y and not from the rope's
            // anchor 8 px below it.
            EXPECT_EQ(m->leght, 80);
            s.tg.step(10);
            EXPECT_NE(m->omega, 180);
        }
    }
}

TEST(SwingPivot, WithoutAPivotWithin128PixelsAboveItGoesAndTakesItsAttachments) {
    // With a reach of 128 px the search covers y = 72 to 200 at x = 116. A pivot at y = 80 fills
    // 80 to 96 and is met; one at y = 44 ends at 60, short of the reach; one at x = 140 fills 140
    // to 172 and is missed sideways.
    struct Case {
        const char* what;
        double pivot_x, pivot_y;
        bool stays;
    };
    // The pivot is 32 x 16 from its corner; the swing stands at (116, 200).
    const Case cases[] = {
        {"its top 100 px above", pivot_x, 200 - 100, true},
        {"its top 120 px above", pivot_x, 200 - 120, true},
        {"its bottom 140 px above", pivot_x, 200 - 156, false},
        {"beside the line", pivot_x + 40, 120, false},
        {"below the swing", pivot_x, 210, false},
        {"none in the room", -1, -1, false},
    };
    for (const Case& c : cases) {
        for (const char* kind : {"trap_swing_block", "trap_swing_block_r", "trap_swing_spine_big",
                                 "trap_swing_circle_r"}) {
            SCOPED_TRACE(std::string(kind) + ", pivot " + c.what);
            std::vector<Placed> objects{{kind, under, 200}};
            // A negative x stands for a room without a pivot.
            if (c.pivot_x >= 0) objects.push_back({"trap_swing_center", c.pivot_x, c.pivot_y});
            Swing s(objects);
            s.tg.step();
            EXPECT_EQ(named(s.g(), kind).size(), c.stays ? 1u : 0u);
            const bool platform = std::string(kind).starts_with("trap_swing_block");
            // Only the platform kinds bring the two bolts, one of each kind. They must go when
            // their platform goes, and a ball must have none whether it stays or not.
            const size_t bolts = c.stays && platform ? 1u : 0u;
            EXPECT_EQ(named(s.g(), "trap_swing_spine_don_use").size(), bolts);
            EXPECT_EQ(named(s.g(), "trap_swing_spine_don_use1").size(), bolts);
        }
    }
}

TEST(SwingPivot, AMadeSwingLooksForItsPivotBeforeItFirstMoves) {
    Swing s({{"trap_swing_center", pivot_x, pivot_y}});
    // Handles are kept instead of pointers because the second swing, with no pivot above x = 300,
    // is gone after the step; its handle then gives null where a pointer would dangle.
    const eng::Handle kept = s.g().create("trap_swing_spine", under, 100)->handle();
    const eng::Handle lost = s.g().create("trap_swing_block", 300, 100)->handle();
    s.tg.step();
    ASSERT_NE(s.g().get(kept), nullptr);
    // 181 after a single step shows that the search did not cost the swing its first move of 1
    // degree.
    EXPECT_NEAR(motion(s.g().get(kept))->omega, 181, 1e-9);
    EXPECT_EQ(s.g().get(lost), nullptr);
    EXPECT_TRUE(named(s.g(), "trap_swing_spine_don_use").empty());
}

TEST(SwingRope, AnchorsAndPiecesFollowTheKindAndItsPivot) {
    struct Case {
        const char* pivot;
        const char* kind;
        double anchor_dx;  // from the pivot's x
        double place_dx;   // where it hangs: under the pivot's ring
        int pieces;        // drawn, of nump = round((y - (pivot y + 8)) / 15)
    };
    // The anchor is 8 px in only where a big ball hangs under a big pivot; the other pairs have it
    // at 16, even where the body itself hangs at 8. All have nump = 6, of which the balls draw
    // five and the platform draws six.
    const Case cases[] = {
        {"trap_swing_center_big", "trap_swing_spine_big", 8, 8, 5},
        {"trap_swing_center_big_b", "trap_swing_spine_big_slow", 8, 8, 5},
        {"trap_swing_center", "trap_swing_spine_big", 16, 16, 5},
        {"trap_swing_center_big", "trap_swing_spine", 16, 8, 5},
        {"trap_swing_centerA", "trap_swing_circle", 16, 16, 5},
        {"trap_swing_center_big", "trap_swing_block", 16, 8, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " under " + c.pivot);
        // 95 px from the anchor's height: 6.33 pieces, so six
        Swing s({{c.pivot, pivot_x, pivot_y}, {c.kind, pivot_x + c.place_dx, pivot_y + 8 + 95}});
        eng::Instance* body = only(s.g(), c.kind);
        ASSERT_NE(body, nullptr);
        game::SwingMotion* m = motion(body);
        EXPECT_EQ(m->x_set, pivot_x + c.anchor_dx);
        EXPECT_EQ(m->y_set, pivot_y + 8);
        EXPECT_EQ(m->nump, 6);
        // After 20 steps the swing is away from the bottom, so the rope slants and a piece with a
        // wrong x shows.
        s.tg.step(20);
        int drawn = 0;
        for (const auto& call : s.tg.renderer().calls()) {
            if (call.what != "sprite:swing_rope:0") continue;
            ++drawn;
            // every piece lies on the straight line from the anchor to the body
            const double t = (call.y - m->y_set) / (body->y - m->y_set);
            // t is how far down the rope the piece lies, judged by its y: at t = 0.5 its x must be
            // midway between anchor and body.
            EXPECT_NEAR(call.x, m->x_set + (body->x - m->x_set) * t, 1e-6);
        }
        EXPECT_EQ(drawn, c.pieces);
    }
}

TEST(SwingDepth, PlatformsStandBehindTheirBoltsAndBallsInFront) {
    Swing s({{"trap_swing_center", pivot_x, pivot_y},
             {"trap_swing_block", under, 120},
             {"trap_swing_center", 300, pivot_y},
             {"trap_swing_spine", 316, 120}});
    // The larger depth lies further back, so the platform at 1 is covered by its bolts at -1.
    EXPECT_EQ(only(s.g(), "trap_swing_block")->depth, 1);
    EXPECT_EQ(only(s.g(), "trap_swing_spine_don_use")->depth, -1);
    EXPECT_EQ(only(s.g(), "trap_swing_spine_don_use1")->depth, -1);
    EXPECT_EQ(only(s.g(), "trap_swing_spine")->depth, -1);
    EXPECT_EQ(static_cast<trap_swing_spine*>(only(s.g(), "trap_swing_spine"))->is_boss, 0);
}

TEST(SwingAttachments, StayOnThePlatformTheyArePinnedToAndTouchNothing) {
    Swing s({{"trap_swing_center", pivot_x, pivot_y}, {"trap_swing_block", under, 120}});
    eng::Instance* platform = only(s.g(), "trap_swing_block");
    ASSERT_NE(platform, nullptr);
    game::SwingMotion* m = motion(platform);
    // 400 steps are more than two whole swings of 172, so the sudden turns at both bounds are
    // covered, where the joints are pulled hardest.
    for (int n = 0; n < 400; ++n) {
        s.tg.step();
        // the velocity is the swing's own, so nothing pushed the platform
        const double speed = m->leght / 60 * std::abs(m->omega_speed);
        EXPECT_NEAR(std::hypot(platform->body->vx(), platform->body->vy()), speed, 1e-4);
        for (const char* kind : {"trap_swing_spine_don_use", "trap_swing_spine_don_use1"}) {
            // Looked up anew at each step, which also fails the test if a bolt is lost or doubled
            // on the way.
            eng::Instance* bolt = only(s.g(), kind);
            ASSERT_NE(bolt, nullptr);
            ASSERT_NE(bolt->body, nullptr);
            EXPECT_LT(std::hypot(bolt->body->x() - platform->body->x(),
                                 bolt->body->y() - platform->body->y()),
                      0.25)
                << kind << " at step " << n;
            // Pinned inside the plank, a bolt touching it or its twin would be pushed
            // out while the joint pulls it back.
            EXPECT_TRUE(s.g().physics().contacts(bolt->body).empty()) << kind << " at step " << n;
        }
    }
}

TEST(SwingPause, TheFreezeStopsSwingsAndTheirBodies) {
    Swing s({{"trap_swing_center", pivot_x, pivot_y},
             {"trap_swing_block", under, 120},
             {"trap_swing_center", 300, pivot_y},
             {"trap_swing_spine", 316, 120}});
    // The swings are under way before the freeze, so it has moving bodies to stop.
    s.tg.step(5);
    global.c_gamepause = 1;
    s.tg.step();
    for (const char* kind : {"trap_swing_block", "trap_swing_spine", "trap_swing_center",
                             "trap_swing_spine_don_use"}) {
        SCOPED_TRACE(kind);
        for (eng::Instance* i : named(s.g(), kind)) {
            EXPECT_FALSE(i->active());
            ASSERT_NE(i->body, nullptr);
            // The instance and its body are checked apart: a body left active would drift on with
            // its last velocity while its instance stands still.
            EXPECT_FALSE(i->body->active());
        }
    }
}

}  // namespace
