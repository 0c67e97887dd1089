// The squid ambushes: where each watches, the burst out of the water with its splash and
// sound, the squid it releases in mid-leap, and that each fires once.
#include <gtest/gtest.h>

#include "game/globals.h"
#include "game/player/char_.h"
#include "hoppers/hopper_room.h"

using enemy_test::Tally;
using enemy_test::World;
using hopper_test::exists;
using hopper_test::frames_of;
using hopper_test::hopper;
using hopper_test::shows;
using hopper_test::sounds;

namespace {

// A pool over x = 192..224, its line at y = 50; the ambush lies in it at (208, 60).
const std::vector<std::string> pool{
    "#.P............................#", "#..............................#",
    "#..............................#", "#...........~~.................#",
    "################################",
};
constexpr double trap_x = 208, trap_y = 60, floor_y = 64;

void stand_player_at(World& w, double box_right) {
    char_* p = w.game().first<char_>();
    ASSERT_NE(p, nullptr);
    const eng::Box b = p->bbox();
    const double x = box_right - (b.right - p->x);
    p->x = x;
    p->y = floor_y;
    p->body->set_position(x, floor_y);
    p->body->set_velocity(0, 0);
}

}  // namespace

TEST(SquidAmbush, BurstsOutOnceWhenThePlayerComesIntoItsWatch) {
    struct Case {
        const char* kind;
        double box_right;  // the player's box's right edge, from the ambush's x
        bool fires;
        double walk;  // the released squid's
        int frame;    // its first leap frame; -1: the sheet's last
    };
    const Case cases[] = {
        {"obj_squid_trap", -40, true, -1, -1},
        {"obj_squid_trap", -100, false, 0, 0},
        {"obj_squid_trap", 50, false, 0, 0},
        {"obj_squid_trap_behide", 50, true, 1, 1},
        {"obj_squid_trap_behide", 28, false, 0, 0},
        {"obj_squid_trap_behide", -40, false, 0, 0},
        {"obj_squid_trap_behide_moveingx", 28, true, 1, 1},
        {"obj_squid_trap_behide_moveingx", 22, false, 0, 0},
        {"obj_squid_trap_behide_moveingx", -40, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.kind << ", the player's box ending at " << c.box_right);
        World w(pool);
        w.arrive();
        stand_player_at(w, trap_x + c.box_right);
        Tally t(w.game(), {"obj_squid", "watter_blast_effect"});
        eng::Instance* trap = w.spawn(c.kind, trap_x, trap_y);
        const eng::Handle h = trap->handle();
        const int trap_depth = trap->depth;
        w.step();
        t.look();
        EXPECT_EQ(exists(w, h), !c.fires);
        EXPECT_EQ(t.made("obj_squid"), c.fires ? 1 : 0);
        EXPECT_EQ(sounds(w, "s_squid_jump"), c.fires ? 1 : 0);
        if (!c.fires) continue;

        ASSERT_EQ(w.count("watter_blast_effect"), 1);
        eng::Instance* splash = w.one("watter_blast_effect");
        EXPECT_DOUBLE_EQ(splash->x, trap_x);
        EXPECT_DOUBLE_EQ(splash->y, trap_y - 16);
        EXPECT_EQ(splash->depth, 101);

        obj_hopper* squid = hopper(w.one("obj_squid"));
        ASSERT_NE(squid, nullptr);
        EXPECT_EQ(squid->depth, trap_depth);
        EXPECT_TRUE(shows(*squid, "spr_squid_jump"));
        EXPECT_EQ(squid->jump, 1);
        EXPECT_EQ(squid->triger, 0);  // not armed
        EXPECT_DOUBLE_EQ(squid->speed, c.walk);
        EXPECT_GT(squid->alarm[obj_hopper::rested], 90);
        const int last = frames_of(w, "spr_squid_jump") - 1;
        ASSERT_GE(last, 2);  // the last frame is not frame 1
        const double first = c.frame < 0 ? last : c.frame;
        EXPECT_DOUBLE_EQ(squid->image_index, first);
        // The push was to the right, whichever way it walks.
        w.step();
        EXPECT_GT(squid->x, trap_x + 1);

        // It rises out of the water unharmed; the ambush never fires again.
        const eng::Handle sh = squid->handle();
        double highest = squid->y;
        for (int s = 0; s < 20; ++s) {
            w.step();
            t.look();
            highest = std::min(highest, squid->y);
        }
        EXPECT_TRUE(exists(w, sh));
        EXPECT_LT(highest, 50 - 16);
        w.step(200);
        t.look();
        EXPECT_EQ(t.made("obj_squid"), 1);
    }
}

TEST(SquidAmbush, WaitsOutThePause) {
    World w(pool);
    w.arrive();
    eng::Instance* trap = w.spawn("obj_squid_trap", trap_x, trap_y);
    w.step();
    global.c_gamepause = 1;
    w.step();
    EXPECT_FALSE(trap->active());
    global.c_gamepause = 0;
    w.game().activate_all();  // as leaving the pause menu does
    w.step();
    EXPECT_TRUE(trap->active());
    stand_player_at(w, trap_x - 40);
    w.step();
    EXPECT_EQ(w.count("obj_squid"), 1);
}
