// Pop-out crosses: the two groups that take turns, the delayed group's own start, and
// the wave along a row. Rooms are placed in both orders: no cross may depend on which
// of its fellows was created first.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "game/level/squares/trap_cross.h"
#include "squares_room.h"

namespace {

using squares_test::Game;
using squares_test::Placed;

/** A stretch of frames in which a cross shows its spikes: [start, end). */
struct Pop {
    long start, end;
};

/** Steps frames and gives each cross's pops, by its index in crosses. */
std::vector<std::vector<Pop>> record_pops(Game& g, const std::vector<eng::Instance*>& crosses,
                                          int frames) {
    std::vector<std::vector<Pop>> pops(crosses.size());
    std::vector<bool> out(crosses.size(), false);
    for (int f = 1; f <= frames; ++f) {
        g.tg.step();
        for (size_t i = 0; i < crosses.size(); ++i) {
            const bool now = crosses[i]->frame() != 0;
            if (now && !out[i]) pops[i].push_back({f, -1});
            if (!now && out[i]) pops[i].back().end = f;
            out[i] = now;
        }
    }
    return pops;
}

std::vector<Placed> in_order(std::vector<Placed> objects, bool reversed) {
    if (reversed) std::reverse(objects.begin(), objects.end());
    return objects;
}

/** The crosses of objects, in the order objects lists them (not creation order). */
std::vector<eng::Instance*> crosses_of(Game& g, const std::vector<Placed>& objects) {
    std::vector<eng::Instance*> out;
    for (const Placed& p : objects)
        for (eng::Instance* i : g.exactly(p.kind))
            if (i->x == p.x && i->y == p.y) out.push_back(i);
    return out;
}

TEST(CrossesInTurns, AFirstGroupAlonePopsOnceAndRestsForGood) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "placed right to left" : "placed left to right");
        Game g;
        const int n = g.frames_of("spr_trap_cross");
        ASSERT_GT(n, 2);
        const std::vector<Placed> objects = {{"trap_cross", 32, 64}, {"trap_cross", 48, 64}};
        g.load(in_order(objects, reversed));
        const auto pops = record_pops(g, crosses_of(g, objects), 600);
        for (const auto& p : pops) {
            ASSERT_EQ(p.size(), 1u);
            EXPECT_EQ(p[0].start, 1) << "it pops from its creation";
            EXPECT_EQ(p[0].end - p[0].start, n - 1) << "one frame a step, then back to frame 0";
        }
    }
}

TEST(CrossesInTurns, ADelayedGroupAloneStartsByItselfAfter200Frames) {
    Game g;
    const int n = g.frames_of("spr_trap_cross");
    g.load({{"trap_cross_delay_100", 32, 64}, {"trap_cross_delay_100", 48, 64}});
    const auto pops = record_pops(g, g.exactly("trap_cross_delay_100"), 800);
    for (const auto& p : pops) {
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].start, trap_cross_delay_100::start_delay);
        EXPECT_EQ(p[0].end - p[0].start, n - 1);
    }
}

TEST(CrossesInTurns, TheTwoGroupsPopOneAfterTheOtherForGood) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "delayed group placed first" : "first group placed first");
        Game g;
        const int n = g.frames_of("spr_trap_cross");
        const std::vector<Placed> objects = {{"trap_cross", 32, 64},
                                             {"trap_cross", 48, 64},
                                             {"trap_cross_delay_100", 80, 64},
                                             {"trap_cross_delay_100", 96, 64}};
        g.load(in_order(objects, reversed));
        const auto crosses = crosses_of(g, objects);
        const auto pops = record_pops(g, crosses, 1000);
        // Crosses of one group pop together.
        for (size_t i : {1u, 3u}) {
            ASSERT_EQ(pops[i].size(), pops[i - 1].size());
            for (size_t k = 0; k < pops[i].size(); ++k)
                EXPECT_EQ(pops[i][k].start, pops[i - 1][k].start);
        }
        const auto& first = pops[0];
        const auto& delayed = pops[2];
        ASSERT_GE(first.size(), 10u);
        ASSERT_GE(delayed.size(), 10u);
        // A pop plays through unchanged even when it is started again while out.
        for (const auto& p : pops)
            for (const Pop& pop : p)
                if (pop.end > 0) {
                    EXPECT_EQ(pop.end - pop.start, n - 1) << "pop at " << pop.start;
                }
        // Until the delayed group's own start, each group starts as the other rests.
        const long own_start = trap_cross_delay_100::start_delay;
        EXPECT_EQ(first[0].start, 1);
        for (size_t k = 0; k < delayed.size() && delayed[k].start < own_start; ++k) {
            EXPECT_GE(delayed[k].start, first[k].end) << "no overlap";
            EXPECT_LE(delayed[k].start, first[k].end + 1) << "it starts as the first group ends";
            EXPECT_GE(first[k + 1].start, delayed[k].end);
            EXPECT_LE(first[k + 1].start, delayed[k].end + 1);
        }
        // Its own alarm starts the delayed group whatever the first group is doing.
        const bool out_at_own_start = std::any_of(
            delayed.begin(), delayed.end(),
            [&](const Pop& p) { return p.start <= own_start && (p.end < 0 || own_start < p.end); });
        EXPECT_TRUE(out_at_own_start);
        // And both groups keep popping after that.
        EXPECT_GT(first.back().start, 900);
        EXPECT_GT(delayed.back().start, 900);
    }
}

/** The indices of the crosses in the order their pops start (ties in index order). */
std::vector<int> pop_order(const std::vector<std::vector<Pop>>& pops, size_t limit) {
    std::vector<std::pair<long, int>> starts;
    for (size_t i = 0; i < pops.size(); ++i)
        for (const Pop& p : pops[i]) starts.push_back({p.start, static_cast<int>(i)});
    std::sort(starts.begin(), starts.end());
    std::vector<int> order;
    for (size_t k = 0; k < starts.size() && k < limit; ++k) order.push_back(starts[k].second);
    return order;
}

std::vector<Placed> row_at(std::vector<int> columns, double y) {
    std::vector<Placed> out;
    for (int c : columns) out.push_back({"trap_cross_line", 32.0 + 16 * c, y});
    return out;
}

TEST(CrossWave, RunsAlongARowFromLeftToRightAndStartsAgain) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "placed right to left" : "placed left to right");
        Game g;
        const int n = g.frames_of("spr_trap_cross_line");
        ASSERT_EQ(n % 2, 0) << "two frames a step must land on the sheet's end";
        const std::vector<Placed> row = row_at({0, 1, 2, 3, 4}, 64);
        g.load(in_order(row, reversed));
        const auto crosses = crosses_of(g, row);
        const auto pops = record_pops(g, crosses, 400);
        EXPECT_EQ(pop_order(pops, 12), (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1}));
        // Each pop is two frames a step; the next cross starts as one ends.
        std::vector<Pop> all;
        for (const auto& p : pops) all.insert(all.end(), p.begin(), p.end());
        std::sort(all.begin(), all.end(),
                  [](const Pop& a, const Pop& b) { return a.start < b.start; });
        EXPECT_EQ(all[0].start, 1) << "the first of the row pops from the start";
        for (size_t k = 0; k + 1 < all.size(); ++k) {
            EXPECT_EQ(all[k].end - all[k].start, n / 2 - 1);
            EXPECT_GE(all[k + 1].start, all[k].end);
            EXPECT_LE(all[k + 1].start, all[k].end + 1);
        }
        // The first is its own master and hands itself on with the wave.
        auto* head = static_cast<trap_cross_line*>(crosses[0]);
        for (eng::Instance* c : crosses)
            EXPECT_EQ(static_cast<trap_cross_line*>(c)->master, head->handle());
    }
}

TEST(CrossWave, OnlyTheFirstOfARowIsAMasterUntilTheWaveComes) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "placed right to left" : "placed left to right");
        Game g;
        const std::vector<Placed> row = row_at({0, 1, 2}, 64);
        g.load(in_order(row, reversed));
        const auto crosses = crosses_of(g, row);
        g.tg.step();
        auto line = [&](size_t i) { return static_cast<trap_cross_line*>(crosses[i]); };
        EXPECT_EQ(line(0)->master, line(0)->handle());
        EXPECT_TRUE(line(0)->playing());
        for (size_t i : {1u, 2u}) {
            EXPECT_EQ(g.g().get(line(i)->master), nullptr) << "cross " << i;
            EXPECT_FALSE(line(i)->playing());
            EXPECT_EQ(line(i)->frame(), 0);
        }
    }
}

TEST(CrossWave, AGapMakesTwoRowsEachWithItsOwnWave) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "placed right to left" : "placed left to right");
        Game g;
        // Columns 0-2 and 4-5, and a row of its own below, 16 px down.
        std::vector<Placed> objects = row_at({0, 1, 2, 4, 5}, 64);
        for (const Placed& p : row_at({0, 1}, 80)) objects.push_back(p);
        g.load(in_order(objects, reversed));
        const auto crosses = crosses_of(g, objects);
        const auto pops = record_pops(g, crosses, 300);
        auto order_of = [&](std::vector<size_t> members) {
            std::vector<std::vector<Pop>> part;
            for (size_t m : members) part.push_back(pops[m]);
            return pop_order(part, 7);
        };
        EXPECT_EQ(order_of({0, 1, 2}), (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
        EXPECT_EQ(order_of({3, 4}), (std::vector<int>{0, 1, 0, 1, 0, 1, 0}));
        EXPECT_EQ(order_of({5, 6}), (std::vector<int>{0, 1, 0, 1, 0, 1, 0}));
        for (size_t first : {0u, 3u, 5u}) EXPECT_EQ(pops[first].at(0).start, 1);
    }
}

TEST(Cross, HurtsOnlyByTheShapeOfItsCurrentFrame) {
    Game g;
    g.load({{"trap_cross", 64, 64}, {"trap_cross_line", 128, 64}});
    eng::Instance* cross = g.exactly("trap_cross").at(0);
    const eng::KindInfo& hazard = g.kind("trap_spine");
    auto& col = g.g().collision();
    // An arm tip out at the tile's top edge, and the tile's corner between two arms.
    const double tip_x = 64 + 7.5, tip_y = 64 + 0.5, corner_x = 64 + 1.5, corner_y = 64 + 1.5;
    ASSERT_EQ(cross->frame(), 0);
    EXPECT_EQ(col.point(tip_x, tip_y, hazard, true, nullptr), nullptr) << "tucked in";
    g.tg.step(3);
    EXPECT_EQ(col.point(tip_x, tip_y, hazard, true, nullptr), cross) << "popped out";
    EXPECT_EQ(col.point(corner_x, corner_y, hazard, true, nullptr), nullptr);
    // A resting cross of a row keeps a shape where its left neighbour looks for it.
    eng::Instance* line = g.exactly("trap_cross_line").at(0);
    line->image_index = 0;
    EXPECT_EQ(col.point(line->x + 8, line->y + 2, hazard, true, nullptr), line);
}

}  // namespace
