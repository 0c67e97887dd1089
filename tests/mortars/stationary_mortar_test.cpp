// The stationary mortar: its trigger box, the roof over the soldier that keeps it quiet,
// one shell at the end of its launch sheet pushed at him without limit (or a short lob
// when he has no hearts), and the rest before it can be set off again.
#include <gtest/gtest.h>

#include "enemies/still_soldier.h"
#include "game/enemies/mortars/lobbed_shell.h"
#include "game/enemies/mortars/obj_bong.h"
#include "mortars/mortar_room.h"

using enemy_test::Tally;
using enemy_test::World;
using namespace mortar_test;

namespace {

// Ground deep under the floor with a shaft in columns 13 and 14 (x 208 to 240), where a
// soldier can stand below the mortar with nothing over his head.
std::vector<std::string> site_rows() {
    std::vector<std::string> rows = hall(-1, 4);
    for (size_t r = 7; r < rows.size(); ++r) rows[r][13] = rows[r][14] = '.';
    return rows;
}

struct Site {
    World w{site_rows(), {}, enemy_test::register_still_soldiers};
    obj_bong* b = nullptr;
    char_* s = nullptr;

    Site(double soldier_dx, double soldier_dy = 0) {
        b = static_cast<obj_bong*>(w.spawn("obj_bong", 180, hall_floor));
        s = static_cast<char_*>(
            w.spawn("test_still_soldier", 180 + soldier_dx, hall_floor + soldier_dy));
        s->set_sprite("c1run");
        s->hit = 1;
    }
    /** Steps until its launch sheet starts, at most n; true when it did. */
    bool set_off_within(int n) {
        for (int i = 0; i < n; ++i) {
            w.step();
            if (b->launching()) return true;
        }
        return false;
    }
};

}  // namespace

TEST(StationaryMortar, IsSetOffOnlyBySoldiersInItsBox) {
    struct Case {
        double dx, dy;  // the soldier's feet from its origin
        bool fires;
    };
    const Case cases[] = {
        {30, 0, true},   {76, 0, true},    {100, 0, false}, {-60, 0, true},  {-80, 0, false},
        {30, -60, true}, {30, -90, false}, {44, 30, true},  {44, 56, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        Site site(c.dx, c.dy);
        EXPECT_EQ(site.set_off_within(20), c.fires);
    }
}

TEST(StationaryMortar, StaysQuietWhileGroundLiesFiveTo32PxOverTheSoldiersFeet) {
    // A tile right over the soldier, by the highest or lowest pixel row it fills,
    // counted from his feet upward.
    struct Case {
        const char* name;
        bool roof;
        double lowest_row, highest_row;  // one of the two places the tile
        bool fires;
    };
    const Case cases[] = {
        {"open sky", false, 0, 0, true},
        {"a roof 26 px up", true, 26, 0, false},
        {"a roof at 32 px", true, 32, 0, false},
        {"a roof from 33 px up", true, 33, 0, true},
        {"ground reaching 5 px over his feet", true, 0, 5, false},
        {"ground only to 4 px over his feet", true, 0, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // He floats at y = 80, 30 px right of the mortar.
        Site site(30, -32);
        const double feet = site.s->y;
        if (c.roof) {
            const double top = c.lowest_row > 0 ? feet - c.lowest_row - 15 : feet - c.highest_row;
            site.w.spawn("block", site.s->x - 8, top);
        }
        EXPECT_EQ(site.set_off_within(20), c.fires);
    }
}

TEST(StationaryMortar, ThrowsOneShellAtTheSheetsEndWithNoLimitOrAShortLobForNoHearts) {
    struct Case {
        const char* name;
        double dx;  // the soldier from the shell as it leaves
        double hp;
        bool sent_out;
        double push;
    };
    const Case cases[] = {
        {"200 px right", 200, 1, false, 468.75},
        {"64 px right", 64, 1, false, 150},
        {"40 px left", -40, 1, false, -93.75},
        {"no hearts left", 60, 0, false, 46.875},
        {"dead, waiting outside the room", 0, 0, true, 46.875},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Site site(30);
        ASSERT_TRUE(site.set_off_within(2));
        const double shell_x = site.b->x + obj_bong::muzzle_dx;
        place(*site.s, c.sent_out ? -99 : shell_x + c.dx, site.s->y);
        site.s->hp = static_cast<int>(c.hp);
        Tally t(site.w.game(), {"obj_bong_bulet"});
        int steps = 1;
        while (t.made("obj_bong_bulet") == 0 && steps < 200) {
            site.w.step();
            t.look();
            ++steps;
        }
        EXPECT_NEAR(steps, sheet_steps(site.w, obj_bong::launch_sprite, obj_bong::launch_rate), 1);
        eng::Instance* shell = newest(site.w, "obj_bong_bulet");
        ASSERT_NE(shell, nullptr);
        EXPECT_DOUBLE_EQ(shell->x, shell_x);
        EXPECT_DOUBLE_EQ(shell->y, site.b->y + obj_bong::muzzle_dy);
        EXPECT_EQ(shell->depth, site.b->depth - 1);
        EXPECT_FALSE(site.b->launching());
        EXPECT_EQ(site.b->frame(), 0) << "the sheet rests at its first frame";
        const eng::Handle sh = shell->handle();
        site.w.step();
        ASSERT_TRUE(exists(site.w, sh));
        EXPECT_NEAR(push_of(*shell), c.push, 0.05);
    }
}

TEST(StationaryMortar, CanBeSetOffAgainOnlyARestAfterTheLastTrigger) {
    Site site(30);
    Tally t(site.w.game(), {"obj_bong_bulet"});
    std::vector<int> triggers, shells;
    bool was = false;
    for (int i = 0; i < 190; ++i) {
        site.w.step();
        t.look();
        if (site.b->launching() && !was) triggers.push_back(i);
        was = site.b->launching();
        if (static_cast<int>(shells.size()) < t.made("obj_bong_bulet")) shells.push_back(i);
    }
    ASSERT_GE(triggers.size(), 3u);
    EXPECT_EQ(triggers[1] - triggers[0], obj_bong::rearm_steps);
    EXPECT_EQ(triggers[2] - triggers[1], obj_bong::rearm_steps);
    ASSERT_EQ(shells.size(), triggers.size()) << "one shell a trigger";
    EXPECT_EQ(plays(site.w, "s_copter"), std::vector<int>(3, 51)) << "a launch sound a shell";
    const int launch = sheet_steps(site.w, obj_bong::launch_sprite, obj_bong::launch_rate);
    for (size_t k = 0; k < shells.size(); ++k) EXPECT_NEAR(shells[k] - triggers[k], launch, 1);
}
