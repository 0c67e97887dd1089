// The first levels: every kind they place exists, the soldier starts on ground, and
// the ground can be crossed from the start to the flat end by walking and jumping.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "level/level_support.h"

namespace {

/** Stands in for the soldier until the game has its own. */
class stand_in_char final : public eng::Instance {};

test::TestGame::Real real_game() {
    test::TestGame::Real real;
    real.extra_kinds = [](eng::Registry& r) {
        if (!r.find("char")) r.add<stand_in_char>("char");
    };
    return real;
}

// A jump rises about 50 px and spends about 55 steps in the air at 1 px a step, so it
// spans 3 tiles at the same height and less when it lands higher; landing lower gains
// little, the fall being capped. The widest gap in tiles for a rise in tiles, -1 for none.
int widest_gap(int rise) {
    if (rise >= 3) return -1;
    if (rise == 2) return 1;
    if (rise == 1) return 2;
    return 3;
}
constexpr int longest_jump_tiles = 3;
// Spikes standing up out of the floor must be cleared in height too: one tile at most.
constexpr int widest_raised_hazard = 1;
constexpr int tallest_view = 216;

/** Per column: the top of the ground (room pixels) where one can stand, or none. */
struct Profile {
    std::vector<std::optional<double>> top;
    std::vector<std::optional<double>> hazard_top;  // the highest hurting point, if any
    std::vector<bool> reaches_bottom;
};

Profile profile_of(eng::Game& g) {
    const eng::KindInfo& ground = *g.registry().find("block");
    const eng::KindInfo& hazard = *g.registry().find("trap_spine");
    int cols = g.room_width() / 16;
    Profile p;
    for (int c = 0; c < cols; ++c) {
        double cx = c * 16 + 8;
        std::optional<double> top;
        for (double y = 0; y < g.room_height(); y += 16)
            if (g.collision().point(cx, y + 8, ground, false, nullptr)) {
                top = y;
                break;
            }
        p.reaches_bottom.push_back(
            !top || g.collision().point(cx, g.room_height() - 8, ground, false, nullptr));
        // A surface with a hazard on or just above it is no place to stand.
        std::optional<double> hazard_top;
        if (top)
            if (eng::Instance* h = g.collision().rectangle(c * 16 + 1, *top - 20, c * 16 + 14,
                                                           *top + 12, hazard, false, nullptr)) {
                hazard_top = h->bbox().top;
                top.reset();
            }
        p.top.push_back(top);
        p.hazard_top.push_back(hazard_top);
    }
    return p;
}

/** Columns reachable from start by steps and jumps within the limits. */
std::vector<bool> reachable(const Profile& p, int start) {
    int cols = static_cast<int>(p.top.size());
    std::vector<bool> seen(cols, false);
    std::vector<int> todo{start};
    seen[start] = true;
    while (!todo.empty()) {
        int c = todo.back();
        todo.pop_back();
        int lo = std::max(0, c - longest_jump_tiles - 1);
        int hi = std::min(cols - 1, c + longest_jump_tiles + 1);
        for (int n = lo; n <= hi; ++n) {
            if (seen[n] || !p.top[n]) continue;
            int gap = std::abs(n - c) - 1;
            int rise = static_cast<int>(*p.top[c] - *p.top[n]) / 16;
            if (gap > widest_gap(rise)) continue;
            double lower_floor = std::max(*p.top[c], *p.top[n]);
            bool raised = false;
            for (int m = std::min(c, n) + 1; m < std::max(c, n); ++m)
                raised = raised || (p.hazard_top[m] && *p.hazard_top[m] < lower_floor);
            if (raised && gap > widest_raised_hazard) continue;
            seen[n] = true;
            todo.push_back(n);
        }
    }
    return seen;
}

class Levels : public testing::TestWithParam<const char*> {};

TEST_P(Levels, LoadsWithTheSoldierOnGroundNearTheLeftEdge) {
    test::TestGame tg(real_game());
    tg.load_room(GetParam());
    eng::Game& g = tg.game();
    ASSERT_EQ(g.room_name(), GetParam());
    auto chars = g.all(*g.registry().find("char"));
    ASSERT_EQ(chars.size(), 1u);
    eng::Instance* soldier = chars[0];
    EXPECT_LT(soldier->x, 288 / 2) << "he starts on the first screen's left half";
    eng::Instance* under = g.collision().point(soldier->x, soldier->y + 1,
                                               *g.registry().find("block"), false, nullptr);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(g.collision().point(soldier->x, soldier->y - 1, *g.registry().find("block"), false,
                                  nullptr),
              nullptr)
        << "his feet are on the surface, not in it";
    // A calm first screen: nothing that hurts in view at the start.
    EXPECT_EQ(g.collision().rectangle(0, 0, 288, g.room_height(), *g.registry().find("trap_spine"),
                                      false, nullptr),
              nullptr);
}

TEST_P(Levels, GroundCanBeCrossedToAFlatEndAndFillsTheTallestView) {
    test::TestGame tg(real_game());
    tg.load_room(GetParam());
    eng::Game& g = tg.game();
    EXPECT_GE(g.room_height(), tallest_view);
    int screens = g.room_width() / 288;
    EXPECT_GE(screens, 3);
    EXPECT_LE(screens, 12);

    Profile p = profile_of(g);
    for (size_t c = 0; c < p.reaches_bottom.size(); ++c)
        EXPECT_TRUE(p.reaches_bottom[c]) << "column " << c << " shows a hole under its ground";

    eng::Instance* soldier = g.all(*g.registry().find("char")).at(0);
    auto seen = reachable(p, static_cast<int>(soldier->x) / 16);
    int cols = static_cast<int>(p.top.size());
    ASSERT_TRUE(seen[cols - 1]) << "the right end cannot be reached";
    // The teleporter's place: the last tiles are one flat, safe floor.
    for (int c = cols - 4; c < cols; ++c) {
        ASSERT_TRUE(p.top[c]) << c;
        EXPECT_EQ(*p.top[c], *p.top[cols - 1]) << c;
    }
}

TEST_P(Levels, DecorationStaysOutOfTheGround) {
    test::TestGame tg(real_game());
    tg.load_room(GetParam());
    eng::Game& g = tg.game();
    const eng::KindInfo& ground = *g.registry().find("block");
    int painted = 0;
    for (const eng::TileLayer& layer : g.room().tile_layers) {
        if (!layer.instance_kind.empty()) continue;
        for (int r = 0; r < layer.height; ++r)
            for (int c = 0; c < layer.width; ++c) {
                if (layer.cells[r * layer.width + c].sprite < 0) continue;
                ++painted;
                EXPECT_EQ(g.collision().point(c * 16 + 8, r * 16 + 8, ground, false, nullptr),
                          nullptr)
                    << "decoration inside ground at column " << c << ", row " << r;
            }
    }
    EXPECT_GT(painted, 0);
}

INSTANTIATE_TEST_SUITE_P(First, Levels, testing::Values("Level_0", "Level_01"));

}  // namespace
