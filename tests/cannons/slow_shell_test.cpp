// The slow shell: it crawls level at 1 px a step, blows up on ground ahead (its tail may
// start in the wall), on the soldier in any state and below 0 hp; a stomp knocks it down
// and it blows up where it lands or is lost in water; bombs, water and leaving the room.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/enemy_room.h"
#include "enemies/still_soldier.h"
#include "game/enemies/cannons/wall_canon_bullet.h"
#include "game/enemies/kamikaze/obj_bomb_explo.h"
#include "game/enemies/kill_write.h"
#include "game/globals.h"
#include "game/player/char_.h"

using enemy_test::Tally;
using enemy_test::World;

namespace {

const std::vector<std::string> hall{
    "#..................#", "#..................#", "#..................#",
    "#..................#", "#..................#", "####################",
};
// The hall's five open rows of 16 pixels put the floor's top at 5 * 16.
constexpr double floor_y = 80;

wall_canon_bullet* shell_at(World& w, const char* kind, double x, double y) {
    return static_cast<wall_canon_bullet*>(w.spawn(kind, x, y));
}

// Asked through the handle because a pointer to a destroyed shell must not be read, while its
// handle just resolves to null.
bool exists(World& w, eng::Handle h) {
    return w.game().get(h) != nullptr;
}

// The last letter decides: a name ending in `r` gives 1, any other ending, such as `L`, gives -1.
double dir_of(const std::string& kind) {
    return kind.back() == 'r' ? 1 : -1;
}

char_& ready_soldier(World& w) {
    w.arrive();
    char_* p = w.game().first<char_>();
    for (int s = 0; s < 120 && !(p->body->vy() == 0 && p->y == p->yprevious); ++s) w.step();
    p->hp = p->hpmax = 3;
    return *p;
}

/** Steps until the shell is gone; where it was in its last step. */
struct End {
    bool gone = false;
    double x = 0, y = 0;
};
End run_out(World& w, eng::Instance& shell, int steps) {
    const eng::Handle h = shell.handle();
    End e;
    for (int s = 0; s < steps; ++s) {
        // Recorded before the step, as the shell cannot be read once it is gone. The position
        // returned is therefore one step old, and a test that needs the place of the blast adds
        // the last step's pixel to it.
        e.x = shell.x;
        e.y = shell.y;
        w.step();
        if (!exists(w, h)) {
            e.gone = true;
            return e;
        }
    }
    return e;
}

}  // namespace

TEST(SlowShell, CrawlsLevelAtOnePixelAStepEitherWay) {
    for (const char* kind : {"wall_canon_bullet_r", "wall_canon_bullet_L"}) {
        SCOPED_TRACE(kind);
        World w(hall);
        wall_canon_bullet* s = shell_at(w, kind, 160, 30);
        EXPECT_EQ(s->hp, 10);
        EXPECT_EQ(s->image_xscale, dir_of(kind));
        w.step(2);
        const double x0 = s->x;
        w.step(40);
        EXPECT_NEAR(s->x - x0, 40 * dir_of(kind), 1e-6);
        EXPECT_NEAR(s->y, 30, 1e-6) << "it keeps its launch height";
    }
}

TEST(SlowShell, GroundAheadBlowsItUpAtItsMiddleButItsTailMayStartInTheWall) {
    struct Case {
        const char* kind;
        double x;  // where it starts; the walls' inner faces are at 16 and 304
        bool blows_up_at_once;
    };
    const Case cases[] = {
        {"wall_canon_bullet_r", 16 - 5, false},  // five tail pixels in the wall
        {"wall_canon_bullet_r", 16 - 6, true},
        {"wall_canon_bullet_L", 304 + 5, false},
        {"wall_canon_bullet_L", 304 + 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.x));
        World w(hall);
        // `x` is the shell's tail: the left end of its 20-pixel box for `_r`, the right end for
        // `_L`. At 11 a right-hand shell has its pixels 11 to 15, five of them, in the wall that
        // ends at 16; at 10 it has six there and blows up.
        wall_canon_bullet* s = shell_at(w, c.kind, c.x, 30);
        Tally t(w.game(), {"obj_bomb_explo"});
        const eng::Handle h = s->handle();
        w.step();
        t.look();
        ASSERT_EQ(!exists(w, h), c.blows_up_at_once);
        if (!c.blows_up_at_once) {
            // It crawls out and blows up on the far wall instead.
            End e = run_out(w, *s, 400);
            ASSERT_TRUE(e.gone);
            t.look();
            eng::Instance* ex = w.one("obj_bomb_explo");
            ASSERT_NE(ex, nullptr);
            const double d = dir_of(c.kind);
            // `e.x` is one step old, so a pixel of travel is added, then 10 for half the shell's
            // length. The y below is the launch height 30 plus half of its 10-pixel height.
            EXPECT_NEAR(ex->x, e.x + d + 10 * d, 1.01);
            EXPECT_NEAR(ex->y, 35, 1e-6);
            EXPECT_EQ(ex->depth, obj_bomb_explo::depth_drawn);
            EXPECT_GE(ex->frame(), obj_bomb_explo::first_dangerous_frame);
        }
        EXPECT_EQ(t.made("obj_bomb_explo"), 1);
    }
}

TEST(SlowShell, ShotForTenItLivesAtZeroForElevenItBlowsUpAtOnce) {
    struct Case {
        int damage;
        bool lives;
    };
    const Case cases[] = {{10, true}, {11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        World w(hall);
        global.Gun1_dame = c.damage;
        wall_canon_bullet* s = shell_at(w, "wall_canon_bullet_r", 100, 30);
        const eng::Handle h = s->handle();
        Tally t(w.game(), {"obj_bomb_explo", "obj_coin1"});
        // Placed to the right of the shell and turned left, at the middle of the shell's height of
        // 30 to 40.
        eng::Instance* muzzle = w.spawn("gun3effect1", 200, 35);
        muzzle->image_xscale = -1;
        bool flashed = false;
        // Runs up to the hit and no further: a changed `hp` or a vanished shell ends it, so `hit`
        // is read right after the step that did the damage.
        for (int i = 0; i < 30 && exists(w, h) && s->hp == 10; ++i) {
            w.step();
            t.look();
        }
        if (exists(w, h)) flashed = s->hit == 0 && s->hp < 10;
        // From 10 hp, damage of 10 leaves 0 and damage of 11 leaves -1. The extra step shows that
        // 0 does not count as dead, and gives a shell below 0 its chance to blow up.
        w.step();
        t.look();
        EXPECT_EQ(exists(w, h), c.lives);
        if (c.lives) {
            EXPECT_EQ(s->hp, 0);
            EXPECT_TRUE(flashed) << "its draw shows the hit and clears it";
        }
        EXPECT_EQ(t.made("obj_bomb_explo"), c.lives ? 0 : 1);
        EXPECT_EQ(t.made("obj_coin1"), 0) << "a shell drops no coin";
    }
}

TEST(SlowShell, TouchingTheSoldierItBlowsUpInAnyStateAndOnlyHisSideContactHurts) {
    struct Case {
        const char* kind;
        bool vulnerable;
        int hearts_lost;
    };
    const Case cases[] = {
        {"wall_canon_bullet_L", true, 1},
        {"wall_canon_bullet_r", true, 1},
        // Its blast cannot hurt him while he blinks.
        {"wall_canon_bullet_L", false, 0},
        {"wall_canon_bullet_r", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.vulnerable ? " vulnerable" : " blinking"));
        World w({"#..................#", "#..................#", "#..................#",
                 "#..................#", "#.........P........#", "####################"});
        char_& p = ready_soldier(w);
        if (!c.vulnerable) {
            p.hit = 1;
            // Longer than the 80 + 30 steps that follow, so he blinks to the end of the case.
            p.alarm[char_::invulnerable] = 200;
        }
        const double d = dir_of(c.kind);
        wall_canon_bullet* s = shell_at(w, c.kind, p.x - 40 * d, floor_y - 14);
        Tally t(w.game(), {"obj_bomb_explo"});
        End e = run_out(w, *s, 80);
        ASSERT_TRUE(e.gone);
        t.look();
        EXPECT_EQ(t.made("obj_bomb_explo"), 1);
        EXPECT_LT(std::abs(e.x + 10 * d - p.x), 20) << "it went off on him";
        // Time for the explosion to act after the contact. A vulnerable soldier must still end at
        // 2, so contact and blast together cost him one heart, not two.
        w.step(30);
        EXPECT_EQ(p.hp, 3 - c.hearts_lost);
    }
}

TEST(SlowShell, ItsContactReachesTwoPixelsAroundItsBoxAndOneBelowTheLeftOnesStartsLower) {
    // The shell's box is 100..120 x 40..50 either way; a soldier who only stands there
    // is put with his box's corner at (left, top).
    struct Case {
        const char* name;
        const char* kind;
        double left, top;  // his 6 x 6 box
        bool blows_up;
    };
    // Right and bottom are one past the last pixel, so at top 35 his box fills rows 35 to 40 and
    // shares row 40 with the shell, while at 34 it ends on row 39. Below, row 50 is one past the
    // shell's last row and still counts. Ahead, the shell's last column is 119: a left edge of 121
    // touches, 122 does not. Behind, 100 - 2 - 6 + 1 = 93 puts his last column at 98, two before
    // the shell.
    const Case cases[] = {
        {"over its top by a row", "wall_canon_bullet_r", 107, 35, true},
        {"on its top", "wall_canon_bullet_r", 107, 34, false},
        {"over the left one's top by a row", "wall_canon_bullet_L", 107, 35, false},
        {"over the left one's top by three rows", "wall_canon_bullet_L", 107, 37, true},
        {"a row under it", "wall_canon_bullet_r", 107, 50, true},
        {"two rows under it", "wall_canon_bullet_L", 107, 51, false},
        {"two columns ahead", "wall_canon_bullet_r", 121, 42, true},
        {"three columns ahead", "wall_canon_bullet_r", 122, 42, false},
        {"two columns behind", "wall_canon_bullet_L", 121, 42, true},
        {"two columns before the left end", "wall_canon_bullet_r", 100 - 2 - 6 + 1, 42, true},
        {"three columns before the left end", "wall_canon_bullet_L", 100 - 3 - 6 + 1, 42, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(hall, {}, enemy_test::register_still_soldiers);
        eng::Instance* soldier = w.spawn("test_still_soldier", 0, 0);
        soldier->set_sprite("spr_canon_trap_bullet");
        const eng::Box sb = soldier->bbox();
        // The sprite's origin need not be the corner of its box, so he is moved by the difference
        // between the wanted corner and the present one.
        soldier->x += c.left - sb.left;
        soldier->y += c.top - sb.top;
        ASSERT_EQ(soldier->bbox().right - soldier->bbox().left, 6);
        // The left-hand shell is placed by its right end, so 120 gives it the same box as the
        // right-hand one at 100.
        wall_canon_bullet* s = shell_at(w, c.kind, dir_of(c.kind) > 0 ? 100 : 120, 40);
        ASSERT_EQ(s->bbox().left, 100);
        ASSERT_EQ(s->bbox().top, 40);
        const eng::Handle h = s->handle();
        // A single step, because the shell crawls on and would in time reach a soldier who is
        // meant to be just out of its reach.
        w.step();
        EXPECT_EQ(!exists(w, h), c.blows_up);
    }
}

TEST(SlowShell, StompedItPopsUpAndBlowsUpWhereItLandsOrSplashesOverWater) {
    struct Case {
        const char* name;
        const char* kind;
        std::string floor;
        bool splashes;
    };
    const Case cases[] = {
        {"over the floor, crawling right", "wall_canon_bullet_r", "##.................#", false},
        {"over the floor, crawling left", "wall_canon_bullet_L", "##.................#", false},
        {"over a pool", "wall_canon_bullet_r", "##~~~~~~~~~~~~~~~~~#", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // He arrives on the ledge at the left and is put above the shell.
        World w({"#..................#", "#..................#", "#..................#",
                 "#P.................#", c.floor, "####################"});
        char_& p = ready_soldier(w);
        // The shell crawls under him as he drops onto it, some 15 steps later.
        const double d = dir_of(c.kind);
        // With the tail 25 pixels back, 15 steps leave it 10 pixels behind x = 160, which puts the
        // middle of the 20-pixel shell right under him.
        wall_canon_bullet* s = shell_at(w, c.kind, 160 - 25 * d, 40);
        // A depth set by hand, to show below that the knocked-down shell takes it over from the
        // one it replaces.
        s->depth = 7;
        p.body->set_position(160, 20);
        p.body->set_velocity(0, 1);
        Tally t(w.game(), {"obj_bomb_explo", "watter_blast_effect"});
        const eng::Handle h = s->handle();
        double shell_x = 0;
        for (int i = 0; i < 40 && exists(w, h); ++i) {
            shell_x = s->x;
            w.step();
        }
        ASSERT_FALSE(exists(w, h));
        eng::Instance* down =
            w.one(d > 0 ? "wall_canon_bullet_flip_r" : "wall_canon_bullet_flip_L");
        ASSERT_NE(down, nullptr) << "stomped, not blown up";
        t.look();
        EXPECT_EQ(t.made("obj_bomb_explo"), 0) << "nothing goes off under his feet";
        // `shell_x` was read before the step of the stomp, hence the added pixel.
        EXPECT_NEAR(down->x, shell_x + d, 1.01);
        EXPECT_EQ(down->depth, 7);
        EXPECT_EQ(p.hp, 3);
        EXPECT_LT(p.body->vy(), 0) << "he bounces off it";
        const eng::Handle dh = down->handle();
        double highest = down->y, last_y = down->y, last_x = down->x;
        // The position is again kept from before each step. `highest` is the smallest y, since y
        // grows downwards.
        for (int i = 0; i < 200 && exists(w, dh); ++i) {
            last_x = down->x;
            last_y = down->y;
            highest = std::min(highest, down->y);
            w.step();
        }
        ASSERT_FALSE(exists(w, dh));
        EXPECT_LT(highest, 40 - 4) << "it pops up first";
        t.look();
        EXPECT_EQ(t.made("obj_bomb_explo"), c.splashes ? 0 : 1);
        EXPECT_EQ(t.made("watter_blast_effect"), c.splashes ? 1 : 0);
        if (c.splashes) {
            eng::Instance* splash = w.one("watter_blast_effect");
            EXPECT_NEAR(splash->x, last_x + 10 * d, 1e-6);
            EXPECT_EQ(splash->y, 66);
        } else {
            eng::Instance* ex = w.one("obj_bomb_explo");
            EXPECT_NEAR(ex->x, last_x + 10 * d, 1e-6);
            EXPECT_GT(ex->y, floor_y) << "it went off on the floor it landed on";
            EXPECT_LT(ex->y, floor_y + 14);
            EXPECT_GT(last_y, floor_y - 1);
        }
    }
}

TEST(SlowShell, BombsWaterAndHazardsLeaveItBeAKillWriteBlowsItUp) {
    World w({"#..................#", "#..................#", "#..................#",
             "#~~~~~~~~~~~~~~~~~~#", "#^^^^^^^^^^^^^^^^^^#", "####################"});
    // Crawling through the pool over the spikes.
    wall_canon_bullet* s = shell_at(w, "wall_canon_bullet_r", 60, 60);
    const eng::Handle h = s->handle();
    // The shell's box, y = 60 to 70, lies across the water row, 48 to 64, and the spike row below
    // it, so both can act on it all the way.
    w.step(2);
    eng::Instance* blast = w.spawn("char_bomb_explo", s->x + 10, s->y + 5);
    blast->image_index = 1;
    const double x0 = s->x;
    w.step(30);
    ASSERT_TRUE(exists(w, h));
    EXPECT_EQ(s->hp, 10);
    EXPECT_EQ(s->boom, 0);
    EXPECT_NEAR(s->x - x0, 30, 1e-6) << "neither stopped nor thrown";
    EXPECT_EQ(w.count("watter_blast_effect"), 0);

    Tally t(w.game(), {"obj_bomb_explo"});
    const eng::Box b = s->bbox();
    // The box's right and bottom lie one past its last pixel, while `kill_write` is given the last
    // pixels themselves, hence the -1. Its result is asserted so that a write that missed the
    // shell stops the test here. The shell acts on the write in its own next step.
    ASSERT_EQ(game::kill_write(w.game(), b.left, b.top, b.right - 1, b.bottom - 1), 1);
    w.step();
    t.look();
    EXPECT_FALSE(exists(w, h));
    EXPECT_EQ(t.made("obj_bomb_explo"), 1);
}

TEST(SlowShell, LeavingTheRoomAtASideItIsGoneWithNothingLeft) {
    for (const char* kind : {"wall_canon_bullet_r", "wall_canon_bullet_L"}) {
        SCOPED_TRACE(kind);
        World w({"....................", "....................", "....................",
                 "....................", "....................", "####################"});
        const double d = dir_of(kind);
        // The right-hand shell starts with its tail at 300 in a room 20 * 16 = 320 wide and goes
        // once the tail reaches that side; the left-hand one mirrors this from 20 to 0. At a pixel
        // a step that takes about 20 of the 60 steps. The checks at the end allow one pixel
        // because `e.x` is from before the last step.
        wall_canon_bullet* s = shell_at(w, kind, d > 0 ? 300 : 20, 30);
        Tally t(w.game(), {"obj_bomb_explo"});
        End e = run_out(w, *s, 60);
        ASSERT_TRUE(e.gone);
        t.look();
        EXPECT_EQ(t.made("obj_bomb_explo"), 0);
        if (d > 0)
            EXPECT_GE(e.x, 320 - 1);
        else
            EXPECT_LE(e.x, 1);
    }
}
