// The spiders with the real soldier: the walker's crouch and leap, the ceiling walk and
// the drop onto the soldier, the knock-out, shots, deaths, and falling out of the room.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/enemy_room.h"
#include "game/enemies/enemi_flip_parent.h"
#include "game/enemies/spiders/obj_spider_flip1.h"
#include "game/enemies/spiders/obj_spider_run.h"
#include "game/enemies/spiders/obj_spider_run_flip.h"
#include "game/globals.h"
#include "game/level/trap_spine.h"
#include "game/player/char_.h"

using enemy_test::Tally;
using enemy_test::World;

namespace {

// A hall with a ceiling over its middle: the ceiling's underside at y = 64 from x = 80
// to x = 224, the floor's top at y = 128.
std::vector<std::string> hall(int player_col = 10) {
    // Nine rows of 22 tiles, 16 px each. The ceiling is row 3, columns 5 to 13, which gives x = 80
    // to 224 and an underside at 4 * 16 = 64. Moving a tile here means changing the constants
    // below and the figures in the tests.
    std::vector<std::string> rows{
        "######################", "#....................#", "#....................#",
        "#....#########.......#", "#....................#", "#....................#",
        "#....................#", "#....................#", "######################",
    };
    // Row 7 is the one standing on the floor. A negative column leaves the hall without a soldier,
    // for tests where nothing but a shot or the terrain may act on the spider. Columns 0 and 21
    // would overwrite the walls.
    if (player_col >= 0) rows[7][player_col] = 'P';
    return rows;
}
constexpr double hall_floor = 128;
constexpr double ceiling_underside = 64;

// Removed instances are freed at the end of a phase, so liveness goes by handle.
bool exists(World& w, eng::Handle h) {
    return w.game().get(h) != nullptr;
}

bool sprite_is(const eng::Instance& i, const char* name) {
    return i.sprite && i.sprite->name == name;
}

eng::Instance& soldier(World& w) {
    return *w.one("char");
}

// The body keeps a position of its own, so both have to be moved together. Setting x and y alone
// would leave the body at the old spot.
void place(eng::Instance& i, double x, double y) {
    i.x = x;
    i.y = y;
    if (i.body) i.body->set_position(x, y);
}

obj_spider_run* walker(World& w, double x, double y = hall_floor) {
    return static_cast<obj_spider_run*>(w.spawn("obj_spider_run", x, y));
}

// The sign of speed is the way it runs, negative for left. Speed and hp are written after the
// spawn and so replace whatever the creation gave it.
obj_spider_run_flip* hanger(World& w, double x, double speed, double y = ceiling_underside) {
    auto* s = static_cast<obj_spider_run_flip*>(w.spawn("obj_spider_run_flip", x, y));
    s->speed = speed;
    s->hp = 180;
    return s;
}

/** Steps a walker free of its lock on leaping, standing. */
void unlock(World& w, obj_spider_run& s) {
    w.settle(s);
    w.step(obj_spider_run::lock_steps);
    // A failed ASSERT in a helper returns from the helper alone, so the calling test would still
    // run on with a locked spider, its failure already recorded.
    ASSERT_EQ(s.jump, 0);
}

/** The crouch's length in steps, as the sprite index gives it. */
int crouch_steps(World& w) {
    const eng::Sprite& sheet = w.game().sprites().get(obj_spider_run::leap_sprite);
    // Frames divided by frames per step gives steps: a sheet of 10 frames at 0.25 a step would
    // play for 40.
    return static_cast<int>(std::lround(sheet.frame_count() / sheet.speed));
}

}  // namespace

TEST(SpiderLeap, TheCrouchLastsOnePlayOfTheLeapSheetThenItGoesStraightUp) {
    // Open sky: nothing stops the leap.
    World w({"#....................#", "#....................#", "#....................#",
             "#....................#", "#....................#", "#....................#",
             "######################"},
            {});
    // Six rows of open air put the floor's top at 6 * 16 = 96, hence the height given here instead
    // of the hall's floor.
    obj_spider_run* s = walker(w, 100, 96);
    unlock(w, *s);
    const eng::Sprite& sheet = w.game().sprites().get(obj_spider_run::leap_sprite);
    ASSERT_GT(sheet.frame_count(), obj_spider_run::leap_frame);

    s->hit = 1;  // as a shot leaves it
    w.step();
    ASSERT_TRUE(sprite_is(*s, obj_spider_run::leap_sprite));
    // The count starts at one because the step just taken already showed the leap sheet.
    int crouched = 1;
    // The animation stopping marks the end of the crouch. The limit of 200 ends the loop if it
    // never stops, and the length check below then fails.
    while (s->image_speed != 0 && crouched < 200) {
        w.step();
        ++crouched;
    }
    EXPECT_NEAR(crouched, crouch_steps(w), 1);
    EXPECT_EQ(s->image_index, obj_spider_run::leap_frame);
    EXPECT_EQ(s->jump, 1);

    // Up and down on the spot: the walk it had does not carry it sideways.
    const double x = s->x, floor_y = s->y;
    // y grows downwards, so the highest point is the smallest y. The leap has to clear more than
    // 48 px, three tiles, while x stays put.
    double highest = floor_y, drift = 0;
    for (int i = 0; i < 40; ++i) {
        w.step();
        highest = std::min(highest, s->y);
        drift = std::max(drift, std::abs(s->x - x));
    }
    EXPECT_LT(highest, floor_y - 48);
    EXPECT_LT(drift, 0.01);
}

TEST(SpiderLeap, UnderACeilingItHangsThereAndRunsAtTheSoldier) {
    struct Case {
        const char* name;
        int player_col;
        bool shot;  // else it sees him
        double run;
    };
    // The soldier's column decides the expected run. Column 14 starts at x = 224, to the right of
    // the spider, so it must run at 1.5. Column 2 starts at x = 32, to its left, so it must run at
    // -1.5.
    const Case cases[] = {
        {"sees him ahead", 14, false, 1.5},
        {"shot with him behind", 2, true, -1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(hall(c.player_col));
        w.arrive();
        // Out of his sight until it has walked some way under the ceiling.
        obj_spider_run* s = walker(w, 90);
        s->depth = 3;
        // Depth 3 and hp 77 are arbitrary marks. Finding them on the ceiling spider below proves
        // that they were handed over and not set afresh.
        s->hp = 77;
        if (c.shot) {
            unlock(w, *s);
            s->hit = 1;
        }
        // Reaching the ceiling replaces the walker with another instance, so the loop watches the
        // handle. The walker's pointer must not be used once the handle no longer resolves.
        const eng::Handle was = s->handle();
        for (int i = 0; i < 150 && exists(w, was); ++i) w.step();
        ASSERT_FALSE(exists(w, was));
        ASSERT_EQ(w.count("obj_spider_run"), 0);
        auto* up = static_cast<obj_spider_run_flip*>(w.one("obj_spider_run_flip"));
        ASSERT_NE(up, nullptr);
        EXPECT_EQ(up->y, ceiling_underside);
        // Its y and the top of its box are both the ceiling's underside, so the hanging form is
        // positioned by its top edge, where the walker is positioned by its feet.
        EXPECT_EQ(up->bbox().top, ceiling_underside);
        EXPECT_DOUBLE_EQ(up->speed, c.run);
        EXPECT_EQ(up->hp, 77);
        EXPECT_EQ(up->depth, 3);
        // It arrives unarmed and so cannot drop straight back onto a soldier it happens to be
        // over.
        EXPECT_EQ(up->armed, 0);
    }
}

TEST(SpiderLeap, WithNoCeilingItLandsAndNeverLeapsAgain) {
    // The soldier stays in sight ahead the whole time.
    std::vector<std::string> rows{"#....................#", "#....................#",
                                  "#....................#", "#....................#",
                                  "#....................#", "#..............P.....#",
                                  "######################"};
    World w(rows);
    w.arrive();
    obj_spider_run* s = walker(w, 40, 96);
    w.settle(*s);
    int leaps = 0;
    bool rising = false;
    for (int i = 0; i < 400; ++i) {
        w.step();
        // A leap lasts many steps, so only the change from not rising to rising is counted. The
        // threshold of -1 keeps small vertical jitter on the ground from passing for a leap.
        const bool up = s->body->vy() < -1;
        if (up && !rising) ++leaps;
        rising = up;
        if (i == 300) s->hit = 1;  // a shot now only flashes it
    }
    EXPECT_EQ(leaps, 1);
    // The flag from the leap is never cleared after the landing, which is what holds back the
    // second leap, both at the sight of the soldier and at the shot in step 300.
    EXPECT_EQ(s->jump, 1);
    EXPECT_TRUE(sprite_is(*s, obj_spider_run::leap_sprite));
    EXPECT_EQ(s->image_speed, 0);
    EXPECT_EQ(s->image_index, 0);  // it came down on the first frame
    // It walks on, turning at the walls.
    const double x = s->x;
    w.step(10);
    EXPECT_NEAR(std::abs(s->x - x), 10, 1);
}

TEST(SpiderLeap, LockedForItsFirstFiftyStepsAndFreeOnlyAfter) {
    struct Case {
        const char* name;
        int shot_at;  // steps after its creation; -1: no shot, the soldier in sight
        bool crouches;
    };
    const Case cases[] = {
        {"shot while locked", 10, false},
        {"shot once free", 55, true},
        {"the soldier in sight from the start", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a shot planned there is no soldier in the hall, so only the shot can set off the
        // crouch. Without one he stands in column 5, ahead of the walker that starts at x = 24.
        World w(hall(c.shot_at < 0 ? 5 : -1));
        obj_spider_run* s = walker(w, 24);
        int first_crouch = -1;
        for (int i = 1; i <= 70 && first_crouch < 0; ++i) {
            // The hit is set before step i is taken, so a free walker shows the leap sheet in that
            // same step: a shot at 55 gives a first crouch of 55. The one at 10 is lost and not
            // saved up, as no crouch follows by step 70.
            if (i == c.shot_at) s->hit = 1;
            w.step();
            if (sprite_is(*s, obj_spider_run::leap_sprite)) first_crouch = i;
        }
        if (!c.crouches) {
            EXPECT_EQ(first_crouch, -1);
        } else if (c.shot_at > 0) {
            EXPECT_EQ(first_crouch, c.shot_at);
        } else {
            // The lock ends in the fiftieth step's alarms; it sees him in that step.
            EXPECT_EQ(first_crouch, obj_spider_run::lock_steps);
        }
    }
}

TEST(SpiderWalk, TurnsAtWallsAndLedgesAndKeepsToItsGround) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        double left, right;  // the stretch it must keep to
    };
    // Both rooms give the same stretch. The ledge is columns 4 to 11, so x = 64 to 192. The walls
    // stand in columns 3 and 12, whose inner faces are at x = 64 and 192 too. The ground's top is
    // at y = 48 in each.
    const Case cases[] = {
        {"a ledge at each end",
         {"#....................#", "#....................#", "#....................#",
          "#...########.........#", "#....................#", "######################"},
         64,
         192},
        {"a wall at each end",
         {"#....................#", "#....................#", "#..#........#........#",
          "######################"},
         64,
         192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(c.rows);
        obj_spider_run* s = walker(w, 120, 48);
        w.settle(*s);
        int turns = 0;
        double last = s->speed, leftmost = s->x, rightmost = s->x;
        for (int i = 0; i < 400; ++i) {
            w.step();
            // The box's edges are tracked, not x, because the limits apply to the whole spider and
            // not just its middle.
            leftmost = std::min(leftmost, s->bbox().left);
            rightmost = std::max(rightmost, s->bbox().right);
            // Speed changes only when the spider turns round, as its size stays 1. A stretch of
            // 128 px at 1 px a step leaves room for at least three turns in 400 steps.
            if (s->speed != last) ++turns;
            last = s->speed;
        }
        EXPECT_GE(turns, 3);
        EXPECT_GE(leftmost, c.left - 1);
        EXPECT_LE(rightmost, c.right + 1);
        EXPECT_NEAR(s->y, 48, 0.5);
        EXPECT_EQ(std::abs(s->speed), 1);
    }
}

TEST(CeilingSpider, DropsOnlyOverTheSoldierInTheWayItRuns) {
    struct Case {
        double speed;
        double offset;  // its x less the soldier's
        bool drops;
    };
    const Case cases[] = {
        // Running left: strictly between his x and 16 px to his right.
        {-1.5, -1, false},
        {-1.5, 0, false},
        {-1.5, 1, true},
        {-1.5, 15, true},
        {-1.5, 16, false},
        // Running right: closer than 3 px to his x, either side.
        {1.5, -3, false},
        {1.5, -2, true},
        {1.5, 0, true},
        {1.5, 2, true},
        {1.5, 3, false},
        {1.5, 15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + ", offset " + std::to_string(c.offset));
        World w(hall(9));
        w.arrive();
        obj_spider_run_flip* s = hanger(w, 200, -1.5);
        s->depth = 4;
        // It has to arm itself first, for until then no position would make it drop. The two
        // checks after this make sure it is armed and has not already dropped on the way.
        w.step(obj_spider_run_flip::arm_steps + 1);
        ASSERT_EQ(s->armed, 1);
        ASSERT_EQ(w.count("obj_spider_run"), 0);
        const double px = soldier(w).x;
        // It is set down by hand just before a single step, so the outcome depends on this offset
        // alone. Letting it run there in strides of 1.5 px would miss the exact borders, such as
        // 15 against 16.
        place(*s, px + c.offset, s->y);
        s->speed = c.speed;
        s->hp = 66;
        w.step();
        ASSERT_EQ(w.count("obj_spider_run"), c.drops ? 1 : 0);
        EXPECT_EQ(w.count("obj_spider_run_flip"), c.drops ? 0 : 1);
        if (!c.drops) continue;
        auto* down = static_cast<obj_spider_run*>(w.one("obj_spider_run"));
        // The drop changes the pace from the ceiling's 1.5 to the walker's 1 and keeps the
        // direction: -1.5 / 1.5 = -1.
        EXPECT_DOUBLE_EQ(down->speed, c.speed / 1.5);
        EXPECT_EQ(down->image_xscale, c.speed > 0 ? 1 : -1);
        EXPECT_EQ(down->hp, 66);
        EXPECT_EQ(down->depth, 4);
        EXPECT_EQ(down->jump, 1);  // it falls on him and may not leap at once
        // The new walker starts with its top 2 px under the ceiling, at y = 66, clear of the tiles
        // it hung from.
        EXPECT_NEAR(down->bbox().top, ceiling_underside + 2, 0.5);
        EXPECT_NEAR(down->x, px + c.offset, 0.01);
    }
}

TEST(CeilingSpider, NeverDropsFromAboveTheView) {
    // A shaft taller than the view; the soldier at its bottom, a ceiling over him at
    // the row given.
    struct Case {
        const char* name;
        int ceiling_row;
        bool drops;
    };
    const Case cases[] = {
        {"in the view", 16, true},
        {"above the view", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Twenty-four rows make a shaft 384 px tall. A ceiling in row 16 has its underside at 17 *
        // 16 = 272, one in row 2 at 48, far above the soldier in row 22.
        std::vector<std::string> rows(24, "#..................#");
        rows.back() = "####################";
        rows[22][10] = 'P';
        rows[c.ceiling_row] = "#...##########.....#";
        World w(rows);
        w.arrive();
        const double underside = (c.ceiling_row + 1) * 16.0;
        obj_spider_run_flip* s = hanger(w, 200, -1.5, underside);
        ASSERT_EQ(s->y, underside);
        w.step(obj_spider_run_flip::arm_steps + 1);
        const double view_top = w.game().view().y;
        // This checks the setup and not the spider: the view's top must really lie between the two
        // undersides, or the case would prove nothing.
        ASSERT_EQ(underside > view_top, c.drops);
        // Back and forth over him for a while.
        int made = 0;
        Tally t(w.game(), {"obj_spider_run"});
        // At 1.5 px a step this is 300 px of running along a ceiling 160 px long, so it passes
        // over the soldier in both directions.
        for (int i = 0; i < 200; ++i) {
            w.step();
            t.look();
        }
        made = t.made("obj_spider_run");
        EXPECT_EQ(made > 0, c.drops);
    }
}

TEST(CeilingSpider, RunsAlongTheCeilingAndTurnsAtItsEndsAndAtWalls) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        double left, right;  // the stretch it must keep to
    };
    // Column 11 holds the hanging wall, so its left face at 11 * 16 = 176 cuts the stretch short
    // of the ceiling's own end at 224.
    const Case cases[] = {
        // The ceiling from x = 80 to 224 and nothing else in the way.
        {"turns where the ceiling ends", hall(-1), 80, 224},
        // A wall hangs from the ceiling at x = 176 to 192.
        {"turns at a wall",
         {"######################", "#....................#", "#....................#",
          "#....#########.......#", "#..........#.........#", "#..........#.........#",
          "#....................#", "#....................#", "######################"},
         80,
         176},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(c.rows);
        obj_spider_run_flip* s = hanger(w, 120, 1.5);
        int turns = 0;
        double last = s->speed;
        double lowest = s->y, leftmost = s->bbox().left, rightmost = s->bbox().right;
        for (int i = 0; i < 300; ++i) {
            w.step();
            lowest = std::max(lowest, s->y);
            leftmost = std::min(leftmost, s->bbox().left);
            rightmost = std::max(rightmost, s->bbox().right);
            if (s->speed != last) ++turns;
            last = s->speed;
        }
        // An exact comparison: not even a fraction of a pixel of sinking is allowed, at the turns
        // or between them.
        EXPECT_EQ(lowest, ceiling_underside);
        // The margin is one stride of 1.5 px, since it may notice the end only after stepping past
        // it.
        EXPECT_GE(leftmost, c.left - 1.5);
        EXPECT_LE(rightmost, c.right + 1.5);
        EXPECT_GE(turns, 3);
        EXPECT_EQ(std::abs(s->speed), 1.5);
    }
}

TEST(SpiderStomp, TheWalkerIsKnockedOutAndGetsUpFreeToLeapTheCeilingSpiderIgnoresIt) {
    World w(hall(-1));
    obj_spider_run* s = walker(w, 150);
    w.settle(*s);
    s->speed = -1;
    s->hp = 40;
    s->depth = 6;
    w.step();
    // The flag is what marks a walker as stomped. It is read in the next step, which swaps the
    // walker for the knocked-out form, so the old pointer is not used again.
    s->flip = 1;
    w.step();
    auto* out = dynamic_cast<obj_spider_flip1*>(w.one("obj_spider_flip1"));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->image_xscale, -1);
    EXPECT_EQ(out->hp, 40);
    EXPECT_EQ(out->depth, 6);
    const eng::Handle lying = out->handle();
    // These 149 steps bracket the length of the knock-out: it still lies after them and is gone
    // one step later, with a walker in its place.
    w.step(149);
    ASSERT_TRUE(exists(w, lying));
    w.step();
    EXPECT_FALSE(exists(w, lying));
    auto* back = static_cast<obj_spider_run*>(w.one("obj_spider_run"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->hp, 40);
    EXPECT_DOUBLE_EQ(back->speed, -1);
    // The lock is set as it gets up but lifts after one step, where a freshly made walker waits
    // out the full lock_steps.
    EXPECT_EQ(back->jump, 1);
    w.step();
    EXPECT_EQ(back->jump, 0);
    EXPECT_EQ(back->image_xscale, -1);

    obj_spider_run_flip* up = hanger(w, 120, 1.5);
    // The same flag on the ceiling form must do nothing: after five steps it is still there and no
    // knocked-out spider has appeared.
    up->flip = 1;
    w.step(5);
    EXPECT_EQ(w.count("obj_spider_run_flip"), 1);
    EXPECT_EQ(w.count("obj_spider_flip1"), 0);
}

TEST(SpiderShots, ABulletTakesItsDamageFlashesTheSpiderAndSendsAFreeWalkerIntoItsCrouch) {
    struct Case {
        const char* kind;
        bool crouches;
    };
    const Case cases[] = {
        {"obj_spider_run", true}, {"obj_spider_run_flip", false}, {"obj_spider_flip1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        World w({"#....................#", "#....................#", "#....................#",
                 "#....................#", "######################"});
        const bool hangs = std::string(c.kind) == "obj_spider_run_flip";
        // The hanging one under a ceiling made of the room's top wall.
        eng::Instance* e = w.spawn(c.kind, 200, hangs ? 16 : 64);
        auto& enemy = dynamic_cast<game::Enemy&>(*e);
        if (!hangs) w.settle(*e);
        if (auto* s = dynamic_cast<obj_spider_run*>(e)) {
            // Its lock must run out first, or the bullet would only flash it and the expected
            // crouch would not come.
            w.step(obj_spider_run::lock_steps);
            s->speed = 0;  // stands in the bullet's way
        }
        if (auto* h = dynamic_cast<obj_spider_run_flip*>(e)) h->speed = 0;
        enemy.hp = 100;
        // The muzzle is set at the middle of the spider's box, whatever its form, so that a level
        // bullet meets the hanging one as well as those on the floor.
        const double shot_y = (e->bbox().top + e->bbox().bottom) / 2;
        eng::Instance* muzzle = w.spawn("gun1effect1", 150, shot_y);
        muzzle->image_xscale = 1;
        bool crouched = false;
        for (int i = 0; i < 30; ++i) {
            w.step();
            if (!exists(w, e->handle())) break;
            if (sprite_is(*e, obj_spider_run::leap_sprite)) crouched = true;
        }
        ASSERT_TRUE(exists(w, e->handle()));
        // One bullet costs 5: 100 - 5 = 95. A bullet that counted again on a later step would
        // leave less.
        EXPECT_DOUBLE_EQ(enemy.hp, 95);
        EXPECT_EQ(enemy.hit, 0);  // cleared by the flash
        EXPECT_EQ(crouched, c.crouches);
    }
}

TEST(SpiderBomb, ABlastHurtsEachFormOnceAndThrowsUpAllButTheOneOnTheCeiling) {
    struct Case {
        const char* kind;
        bool thrown;
    };
    const Case cases[] = {
        {"obj_spider_run", true}, {"obj_spider_flip1", true}, {"obj_spider_run_flip", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        World w(hall(-1));
        // The ceiling form is the single one not thrown, so the expected result also tells where
        // to spawn it.
        const bool hangs = !c.thrown;
        eng::Instance* e = w.spawn(c.kind, 150, hangs ? ceiling_underside : hall_floor);
        auto& enemy = dynamic_cast<game::Enemy&>(*e);
        if (auto* h = dynamic_cast<obj_spider_run_flip*>(e)) h->speed = 0;
        if (auto* s = dynamic_cast<obj_spider_run*>(e)) s->speed = 0;
        w.step(40);  // down from the knock-out's pop
        // The hp is set and the resting height read only once it has come to rest, so neither the
        // pop nor the fall counts as an effect of the blast.
        enemy.hp = 500;
        const double rest_y = e->y;
        w.spawn("char_bomb_explo", e->x, e->y)->image_index = 1;
        double highest = rest_y, lowest = rest_y;
        for (int i = 0; i < 40; ++i) {
            w.step();
            highest = std::min(highest, e->y);
            lowest = std::max(lowest, e->y);
        }
        // The blast overlaps the spider for more than one step perhaps, yet its damage may be
        // taken off just once over the 40 steps.
        EXPECT_DOUBLE_EQ(enemy.hp, 500 - global.boom_dame);
        if (c.thrown) {
            EXPECT_LT(highest, rest_y - 5);
        } else {
            // Both extremes must equal the resting height, which rules out being pushed down off
            // the ceiling as well as being thrown up.
            EXPECT_EQ(highest, rest_y);
            EXPECT_EQ(lowest, rest_y);
        }
    }
}

TEST(SpiderDeath, EachFormLeavesAFiveCoinAndTheSplatWhereItsRulesSay) {
    // Water in columns 5 to 9 over ground, spikes on the floor in columns 14 to 16, a
    // ceiling of spikes over columns 14 to 16 as well.
    const std::vector<std::string> rows{
        "######################", "#.............^^^....#", "#....................#",
        "#....................#", "#.............^^^....#", "#####~~~~~############",
        "######################",
    };
    enum class Where { floor, water, spike, spiked_ceiling };
    struct Case {
        const char* name;
        const char* kind;
        double hp;
        Where where;
        bool gone;
        int coins, splats, splashes;
        int splat_depth;  // from the spider's depth
    };
    const Case cases[] = {
        {"walker out of hp", "obj_spider_run", -1, Where::floor, true, 1, 1, 0, 0},
        {"walker at zero lives", "obj_spider_run", 0, Where::floor, false, 0, 0, 0, 0},
        {"walker on a spike", "obj_spider_run", 180, Where::spike, true, 1, 1, 0, 0},
        {"walker in water swims on", "obj_spider_run", 180, Where::water, false, 0, 0, 0, 0},
        {"ceiling spider out of hp", "obj_spider_run_flip", -1, Where::floor, true, 1, 1, 0, 0},
        {"ceiling spider on spikes lives", "obj_spider_run_flip", 180, Where::spiked_ceiling, false,
         0, 0, 0, 0},
        {"knocked out, out of hp", "obj_spider_flip1", -1, Where::floor, true, 1, 1, 0, -1},
        {"knocked out on a spike lives", "obj_spider_flip1", 180, Where::spike, false, 0, 0, 0, 0},
        {"knocked out into water drowns", "obj_spider_flip1", 180, Where::water, true, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(rows);
        const bool hangs = std::string(c.kind) == "obj_spider_run_flip";
        // The middle of a column in each place: 7 * 16 + 8 = 120 in the water, 15 * 16 + 8 = 248
        // among the spikes, and 40 over bare floor.
        const double x = c.where == Where::water                                       ? 7 * 16 + 8
                         : c.where == Where::spike || c.where == Where::spiked_ceiling ? 15 * 16 + 8
                                                                                       : 40;
        // The ground's top and the water's surface are both at y = 80. Starting at 88 puts the
        // spider 8 px into the water from the outset.
        const double y = hangs ? 16 : c.where == Where::water ? 88 : 80;
        eng::Instance* e = w.spawn(c.kind, x, y);
        auto& enemy = dynamic_cast<game::Enemy&>(*e);
        enemy.hp = c.hp;
        e->depth = 5;
        if (auto* h = dynamic_cast<obj_spider_run_flip*>(e)) h->speed = 0;
        if (auto* s = dynamic_cast<obj_spider_run*>(e)) s->speed = 0;
        if (c.where == Where::spike || c.where == Where::spiked_ceiling) {
            // Proves that it really touches the spikes, so the cases that expect it to live are
            // not passing because it missed them.
            ASSERT_NE(e->place_meeting<trap_spine>(e->x, e->y), nullptr);
        }
        const eng::Handle h = e->handle();
        Tally t(w.game(), {"obj_coin5", "obj_spride_explo", "watter_blast_effect"});
        // No real splat is expected at 1000, so the depth check below cannot pass on a value that
        // was never read.
        int depth_seen = 1000;
        for (int s = 0; s < 40; ++s) {
            w.step();
            t.look();
            // The depth is noted while the splat is on show, as it may be over before the 40 steps
            // are. It should be 5, the spider's own, or 5 - 1 = 4 for the knocked-out form.
            if (eng::Instance* fx = w.one("obj_spride_explo")) depth_seen = fx->depth;
        }
        EXPECT_EQ(!exists(w, h), c.gone);
        EXPECT_EQ(t.made("obj_coin5"), c.coins);
        EXPECT_EQ(t.made("obj_spride_explo"), c.splats);
        EXPECT_EQ(t.made("watter_blast_effect"), c.splashes);
        if (c.splats) {
            EXPECT_EQ(depth_seen, 5 + c.splat_depth);
        }
    }
}

TEST(FallingOutOfTheRoom, AnEnemyThatFallsBelowTheRoomIsRemovedAndLeavesNothing) {
    // A pit in the floor at columns 8 to 11 with nothing under it.
    const std::vector<std::string> rows{
        "#....................#",
        "#....................#",
        "#....................#",
        "########....##########",
    };
    for (const char* kind : {"obj_spider_run", "obj_dog", "obj_spider_flip1"}) {
        SCOPED_TRACE(kind);
        World w(rows);
        // Column 9 has its middle at 9 * 16 + 8 = 152, inside the pit from x = 128 to 192, so it
        // falls with no ground to catch it.
        eng::Instance* e = w.spawn(kind, 9 * 16 + 8, 16);
        // With hp left, nothing but the fall can account for its removal.
        dynamic_cast<game::Enemy&>(*e).hp = 50;
        const eng::Handle h = e->handle();
        Tally t(w.game(), {"obj_coin1", "obj_coin5", "obj_dog_die_effect", "obj_spride_explo",
                           "obj_spider_run", "obj_dog", "obj_spider_flip1"});
        bool below = false;
        for (int i = 0; i < 200 && exists(w, h); ++i) {
            // The loop has just confirmed the handle, so the enemy can still be read here. Being
            // seen more than 40 px under the room's lower edge would mean it was removed too late.
            if (e->y > w.game().room_height() + 40) below = true;
            w.step();
            t.look();
        }
        EXPECT_FALSE(exists(w, h));
        EXPECT_FALSE(below);  // it went as soon as it had left the room
        EXPECT_EQ(t.made("obj_coin1") + t.made("obj_coin5"), 0);
        EXPECT_EQ(t.made("obj_dog_die_effect") + t.made("obj_spride_explo"), 0);
        // The one counted is the enemy spawned above.
        EXPECT_EQ(t.made(kind), 1);  // nor did it get up again
    }
}
