// The soldier rides the body under his feet: walked onto from a bank, stood on as it
// starts, and left again for the bank.
#include <gtest/gtest.h>

#include <cmath>

#include "game/globals.h"
#include "game/level/platforms/trap_move.h"
#include "platforms/platform_room.h"

namespace {

using platform_test::World;

constexpr int key_a = 65;  // walk left
constexpr int key_d = 68;  // walk right

// A bank x 0 to 48 with its top at y 32 and the platform 'X' level with it just right of
// it; it turns at a marker on the bank's last column and at one at x 224.
const std::vector<std::string> bank_rows = {
    "....................", ".P..................", "###X..........S.....", "....................",
    "....................", "....................", "....................", "####################",
};
constexpr double bank_edge = 48;
constexpr double bank_top = 32;

struct Bank {
    explicit Bank(const char* kind) : w(bank_rows, {{'X', kind}}) {
        w.game().create("trap_stop_block", bank_edge - 16, bank_top);
        w.arrive();
    }
    World w;
    char_& soldier() { return w.player(); }
    /** Steps until test holds, at most limit steps; whether it did. */
    template <class Test>
    bool step_until(Test test, int limit = 400) {
        for (int n = 0; n < limit; ++n) {
            if (test()) return true;
            w.step();
        }
        return test();
    }
};

/** Whether he stays at the same place on p, both axes, for steps steps. */
::testing::AssertionResult carried(World& w, const eng::Instance& p, const char_& s, int steps) {
    const double offset = s.x - p.x;
    for (int n = 0; n < steps; ++n) {
        w.step();
        if (std::abs(s.x - p.x - offset) > 1.0 || std::abs(s.y - p.y) > 1.0)
            return ::testing::AssertionFailure()
                   << "step " << n << ": he is at " << s.x - p.x << ", " << s.y - p.y
                   << " from the platform, was at " << offset << ", 0";
    }
    return ::testing::AssertionSuccess();
}

TEST(Riding, WalkedOntoFromABankAtItsHeightThePlatformCarriesHim) {
    struct Case {
        const char* name;
        const char* kind;
        bool waits;  // starts as his feet first touch it, while he walks on
    };
    const Case cases[] = {
        {"one moving away from the bank", "trap_move_x_auto", false},
        {"a waiting one, stood on still once it has started", "trap_move_x_active", true},
        {"the boss room's waiting one", "trap_move_x_boss", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bank b(c.kind);
        auto& p = static_cast<trap_move&>(b.w.one(c.kind));
        char_& s = b.soldier();
        b.w.put_player(bank_edge - 8, bank_top);
        if (c.waits) {
            b.w.step(10);
            ASSERT_EQ(p.active, 0);
        } else {
            // coming back to the bank: he sets off as it arrives
            ASSERT_TRUE(b.step_until([&] { return p.speed < 0 && p.x < bank_edge + 6; }, 600));
        }
        b.w.hold(key_d);
        ASSERT_TRUE(b.step_until([&] { return s.x - 5 > p.x + 2; }, 100)) << "he never got on";
        b.w.release(key_d);
        b.w.step();
        EXPECT_EQ(p.active, 1);
        EXPECT_TRUE(carried(b.w, p, s, 120));
        EXPECT_GT(p.x - bank_edge, 80) << "it went on, with him";
    }
}

TEST(Riding, SteppingBackOntoTheBankLeavesThePlatformToGoOnWithoutHim) {
    Bank b("trap_move_x_auto");
    auto& p = static_cast<trap_move&>(b.w.one("trap_move_x_auto"));
    char_& s = b.soldier();
    ASSERT_TRUE(b.step_until([&] { return p.speed < 0 && p.x < 100; }, 600));
    b.w.put_player(p.x + 20, p.y);
    b.w.step();
    ASSERT_NE(s.phy_joint, 0);
    ASSERT_TRUE(b.step_until([&] { return p.x < bank_edge + 14; }, 100));
    b.w.hold(key_a);
    ASSERT_TRUE(b.step_until([&] { return s.x + 5 < bank_edge - 2; }, 100)) << "never got back";
    b.w.release(key_a);
    b.w.step();
    const double stood = s.x;
    for (int n = 0; n < 150; ++n) {
        b.w.step();
        ASSERT_NEAR(s.x, stood, 0.5) << "step " << n;
        ASSERT_NEAR(s.y, bank_top, 0.5) << "step " << n;
    }
    EXPECT_GT(p.x, bank_edge + 80) << "the platform left";
}

}  // namespace
