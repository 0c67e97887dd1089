// The respawn after water: where he is put back, the hold, the teleport-in and the pause.
#include <gtest/gtest.h>

#include <functional>

#include "game/globals.h"
#include "game/level/platforms/trap_move.h"
#include "respawn/respawn_room.h"

namespace {

using namespace respawn_test;

// He is put on the spot and then steps once under gravity, so an exact comparison would fail. Half
// a pixel covers that and still catches a wrong block or a wrong offset.
constexpr double near = 0.5;  // a step of gravity before the ground catches him

/** Alive instances of a kind, whether active or frozen. */
int alive(eng::Game& g, const std::string& kind) {
    int n = 0;
    // World::count reports 0 for an instance the pause has frozen, as the pause test below shows,
    // so this walks ordered() to find those too.
    for (eng::Instance* i : g.ordered())
        if (i->alive() && i->kind_name() == kind) ++n;
    return n;
}

struct Point {
    double x, y;
};

/** Checks he is held at the point, still, hidden and without control. */
void expect_held(World& w, Point at) {
    // Every check here must hold for each frame of the hold, so the callers run it between single
    // steps and not just at the end.
    char_& p = w.player();
    EXPECT_NEAR(p.x, at.x, near);
    EXPECT_NEAR(p.y, at.y, near);
    EXPECT_NEAR(p.body->vx(), 0, 1e-9);
    // at most the one step of gravity since he was placed
    EXPECT_LT(p.body->vy(), 1.5 * w.game().physics().gravity());
    EXPECT_FALSE(p.visible);
    EXPECT_EQ(global.c_controll, 0);
}

// Each row prepares the ground and returns the point it expects. The shared loop then drops him in
// water and checks that point for every held frame.
TEST(RespawnPlacement, BackOnTheLastGroundHeStoodOnAndHeldStillThere) {
    struct Case {
        const char* name;
        std::string room;
        // Runs once he is in control; returns where the respawn must hold him.
        std::function<Point(World&)> before_the_fall;
    };
    const Case cases[] = {
        {"the ground he stood on", floor_room(),
         [](World& w) {
             // His x is read after he has come to rest, while y is the top of the floor as
             // floor_room lays it, 160.
             w.settle();
             return Point{w.player().x, 160};
         }},
        {"no ground stood on yet: where he started", floor_room("block", 400, 40),
         [](World&) {
             // The floor ends at x = 240, so a soldier starting at x = 400 has nothing under him
             // to record and the start point has to serve.
             return Point{400, 40};
         }},
        {"ground that moved and then went: the point recorded on it", floor_room(),
         [](World& w) {
             w.settle();
             const Point stood{w.player().x, 160};
             eng::Instance* ground = w.game().get(global.block_backtrack);
             // A fatal gtest assertion returns without a value and can't be used in a lambda that
             // returns a Point, so a missing block is reported by throwing.
             if (!ground) throw std::runtime_error("nothing recorded under his feet");
             // The shift makes the two candidate answers differ: the recorded point stays where he
             // stood, while the block's last place is 40 to the right and 30 higher.
             move_block(*ground, ground->x + 40, ground->y - 30);
             ground->destroy();
             return stood;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(c.room);
        w.arrive();
        const Point expected = c.before_the_fall(w);
        // The water costs him health; with 3 he survives and is put back, where a last point would
        // bring his death instead.
        w.player().hp = 3;
        // This point is right of the floor's end and below its top, so being found at the expected
        // spot afterwards can't be a leftover of where he was.
        w.drop_in_water(440, 240);
        w.step();
        ASSERT_EQ(w.count("blacktrack_setview"), 1);
        EXPECT_EQ(w.player().jump_into_watter, 0);
        // The step above gave the first held frame. The loop checks 59 frames and steps after
        // each, and the check after it covers the 60th.
        for (int frame = 0; frame < 59; ++frame) {
            SCOPED_TRACE(frame);
            expect_held(w, expected);
            w.step();
        }
        expect_held(w, expected);
    }
}

TEST(RespawnPlacement, RidesAlongWithGroundThatMovesDuringTheHold) {
    struct Case {
        const char* kind;
        // Where he belongs on the ground now at (bx, by); it stood at (64, 160) when he left.
        std::function<Point(Point stood, double bx, double by)> spot;
    };
    const Case cases[] = {
        {"block",
         [](Point stood, double bx, double by) {
             // Keeps his offset on the block: if he stood at x = 72 and the block is now at (84,
             // 150), he belongs at 72 + 84 - 64 = 92, y = 150.
             return Point{stood.x + bx - 64, by};
         }},
        {"trap_move_x_auto",
         [](Point, double bx, double by) {
             // Here his offset doesn't count: with the platform at x = 84 he belongs at x = 100,
             // wherever he stood on it.
             return Point{bx + 16, by};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        World w(floor_room(c.kind));
        w.arrive();
        w.settle();
        eng::Instance* ground = w.game().get(global.block_backtrack);
        ASSERT_NE(ground, nullptr);
        ASSERT_EQ(ground->kind_name(), c.kind);
        // A real moving platform has gone its own way while he settled; from here on the
        // test moves it.
        if (auto* platform = dynamic_cast<trap_move*>(ground)) platform->speed = 0;
        // The spot functions measure from (64, 160), so the ground has to be back there before the
        // fall.
        move_block(*ground, 64, 160);
        const Point stood{w.player().x, 160};

        w.player().hp = 3;
        w.drop_in_water(440, 240);
        w.step();
        expect_held(w, c.spot(stood, 64, 160));
        for (int k = 1; k < 60; ++k) {
            SCOPED_TRACE(k);
            const double bx = 64 + 2 * k, by = 160 - k;
            // The block moves before the step, so the check demands that he has followed it within
            // the same frame.
            move_block(*ground, bx, by);
            w.step();
            expect_held(w, c.spot(stood, bx, by));
        }
    }
}

TEST(RespawnTeleportIn, AfterSixtyFramesControlComesBackWithAHundredFramesOfInvulnerability) {
    World w(floor_room());
    w.arrive();
    w.settle();
    char_& p = w.player();
    p.hp = 3;
    // Facing left is set on purpose so that the check on the effect's scale below shows that it
    // takes over his direction.
    p.image_xscale = -1;
    w.drop_in_water(440, 240);
    w.step();
    // A copy, taken once he is held, so the later comparison shows that the camera stood still for
    // the rest of the hold.
    const eng::View camera = w.game().view();

    // With the step above this makes 60 held frames; the next single step ends the hold and brings
    // the effect.
    w.step(59);
    EXPECT_EQ(w.count("blacktrack_setview"), 1);
    EXPECT_EQ(w.count("char_teleport_effect"), 0);
    EXPECT_EQ(w.game().view().x, camera.x);
    EXPECT_EQ(w.game().view().y, camera.y);
    EXPECT_EQ(global.c_camera_controll, 0);

    w.step();
    EXPECT_EQ(w.count("blacktrack_setview"), 0);
    eng::Instance* tele = w.first("char_teleport_effect");
    ASSERT_NE(tele, nullptr);
    EXPECT_EQ(tele->depth, 201);
    EXPECT_EQ(tele->image_xscale, -1);
    EXPECT_NEAR(tele->x, p.x, near);
    EXPECT_NEAR(tele->y, p.y, near);
    EXPECT_EQ(global.c_camera_controll, 1);
    EXPECT_EQ(p.hit, 1);

    int frames = 0;
    // The cap keeps a teleport that never ends from hanging the test; the assertion after the loop
    // then reports it.
    while (w.count("char_teleport_effect") > 0 && frames < 300) {
        EXPECT_EQ(global.c_controll, 0);
        EXPECT_FALSE(p.visible);
        w.step();
        ++frames;
    }
    ASSERT_EQ(w.count("char_teleport_effect"), 0);
    EXPECT_EQ(global.c_controll, 1);
    EXPECT_TRUE(p.visible);

    // Counted from the step in which the effect went: 99 more leave him invulnerable and the
    // hundredth clears it.
    w.step(99);
    EXPECT_EQ(p.hit, 1);
    w.step();
    EXPECT_EQ(p.hit, 0);
    EXPECT_EQ(p.image_alpha, 1);
}

TEST(RespawnPause, FreezesTheHoldAndTheTeleportIn) {
    World w(floor_room());
    w.arrive();
    w.settle();
    w.player().hp = 3;
    w.drop_in_water(440, 240);
    w.step(20);

    global.c_gamepause = 1;
    // Far more steps than the hold has left, so a hold that kept counting through the pause would
    // have ended here.
    w.step(200);
    EXPECT_EQ(w.count("blacktrack_setview"), 0);  // frozen, not active
    EXPECT_EQ(alive(w.game(), "blacktrack_setview"), 1);
    EXPECT_EQ(alive(w.game(), "char_teleport_effect"), 0);

    global.c_gamepause = 0;
    // The test plays the part of the resume: it clears the flag and wakes the frozen instances
    // before the next step.
    w.game().activate_all();
    int frames = 0;
    while (alive(w.game(), "char_teleport_effect") == 0 && frames < 100) {
        w.step();
        ++frames;
    }
    // 20 of the 60 held frames were used before the pause, so about 40 remain. One frame of slack
    // is allowed either way.
    EXPECT_GE(frames, 39);
    EXPECT_LE(frames, 41);

    global.c_gamepause = 1;
    w.step(300);
    EXPECT_EQ(alive(w.game(), "char_teleport_effect"), 1);
    EXPECT_EQ(global.c_controll, 0);

    global.c_gamepause = 0;
    w.game().activate_all();
    // Leaves the loop as soon as control returns, so the checks below look at that very frame.
    for (int i = 0; i < 300 && global.c_controll == 0; ++i) w.step();
    EXPECT_EQ(global.c_controll, 1);
    EXPECT_EQ(alive(w.game(), "char_teleport_effect"), 0);
}

}  // namespace
