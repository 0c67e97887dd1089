// Rotating spike squares: the quarter turns and rests of each kind, the clockwise
// kinds' flick at the upright, the solid core and the shape that turns with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/level/block.h"
#include "game/level/squares/trap_square.h"
#include "squares_room.h"

namespace {

using squares_test::Game;

/** A run of steps showing one angle. */
struct AngleRun {
    double angle;
    int steps;
    bool turning;  // active was 1 throughout
};

std::vector<AngleRun> record_angles(trap_square& sq, int frames, Game& g) {
    std::vector<AngleRun> runs;
    for (int i = 0; i < frames; ++i) {
        g.tg.step();
        bool turning = sq.active == trap_square::turning;
        if (!runs.empty() && runs.back().angle == sq.image_angle && runs.back().turning == turning)
            ++runs.back().steps;
        else
            runs.push_back({sq.image_angle, 1, turning});
    }
    return runs;
}

TEST(Square, EachKindTurnsAQuarterAtATimeAndRestsAtTheQuarters) {
    struct Case {
        const char* kind;
        std::vector<double> first_steps;   // the angles shown by its first three steps
        std::vector<double> rests;         // the angles it rests at, in order
        std::vector<int> steps_to_rest;    // turning steps before each of those rests
        std::vector<double> to_upright;    // the last steps before it rests upright
        std::vector<double> from_upright;  // the first steps after that rest
    };
    // The clockwise kinds pass 0 without resting and show 370 for one step on their
    // way to 360, so their upright rest comes two steps late.
    const Case cases[] = {
        {"trap_square",
         {10, 20, 30},
         {90, 180, 270, 360, 90},
         {9, 9, 9, 9, 9},
         {340, 350, 360},
         {10, 20}},
        {"trap_square1",
         {10, 20, 30},
         {90, 180, 270, 360, 90},
         {9, 9, 9, 9, 9},
         {340, 350, 360},
         {10, 20}},
        {"trap_square_90",
         {100, 110, 120},
         {180, 270, 360, 90, 180},
         {9, 9, 9, 9, 9},
         {340, 350, 360},
         {10, 20}},
        {"trap_square11_90",
         {100, 110, 120},
         {180, 270, 360, 90, 180},
         {9, 9, 9, 9, 9},
         {340, 350, 360},
         {10, 20}},
        {"trap_square11",
         {170, 160, 150},
         {90, 360, 270, 180, 90},
         {9, 11, 9, 9, 9},
         {10, 0, 370, 360},
         {350, 340}},
        {"trap_square1r_90",
         {80, 70, 60},
         {360, 270, 180, 90, 360},
         {11, 9, 9, 9, 11},
         {10, 0, 370, 360},
         {350, 340}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Game g;
        g.load({{c.kind, 64, 64}});
        auto* sq = static_cast<trap_square*>(g.exactly(c.kind).at(0));
        EXPECT_EQ(sq->active, trap_square::turning) << "it turns from its creation";
        EXPECT_EQ(sq->time, 80);
        const std::vector<AngleRun> runs = record_angles(*sq, 5 * (80 + 11) + 10, g);

        for (size_t i = 0; i < c.first_steps.size(); ++i) {
            EXPECT_EQ(runs.at(i).angle, c.first_steps[i]) << "step " << i + 1;
            EXPECT_EQ(runs.at(i).steps, 1);
        }
        // Rests are the runs of 80 frames; every other angle shows for one step.
        std::vector<double> rests;
        std::vector<int> steps_to_rest;
        int turning_steps = 0;
        size_t upright = 0;
        for (size_t i = 0; i < runs.size(); ++i) {
            const AngleRun& r = runs[i];
            if (r.turning) {
                EXPECT_EQ(r.steps, 1) << "angle " << r.angle;
                ++turning_steps;
                continue;
            }
            if (i + 1 == runs.size()) break;  // cut short by the end of the recording
            EXPECT_EQ(r.steps, 80) << "rest at " << r.angle;
            rests.push_back(r.angle);
            // The step that reaches a quarter already shows it, and counts as a turn.
            steps_to_rest.push_back(turning_steps + 1);
            turning_steps = 0;
            if (r.angle == 360 && !upright) upright = i;
        }
        EXPECT_EQ(rests, c.rests);
        EXPECT_EQ(steps_to_rest, c.steps_to_rest);

        ASSERT_GE(upright, c.to_upright.size());
        std::vector<double> before, after;
        for (size_t i = upright + 1 - c.to_upright.size(); i <= upright; ++i)
            before.push_back(runs[i].angle);
        for (size_t i = upright + 1; i <= upright + c.from_upright.size(); ++i)
            after.push_back(runs.at(i).angle);
        EXPECT_EQ(before, c.to_upright);
        EXPECT_EQ(after, c.from_upright);
    }
}

TEST(Square, TheCoreIsSolidGroundOneDepthInFrontThatNeverTurns) {
    struct Case {
        const char* kind;
        std::vector<std::pair<double, double>> tiles;  // from the square's origin
    };
    const std::vector<std::pair<double, double>> four = {{-16, -16}, {-16, 0}, {0, -16}, {0, 0}};
    const Case cases[] = {
        {"trap_square", {{-8, -8}}}, {"trap_square_90", {{-8, -8}}}, {"trap_square1", four},
        {"trap_square11_90", four},  {"trap_square11", four},        {"trap_square1r_90", four},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Game g;
        g.load({{c.kind, 96, 80}});
        eng::Instance* sq = g.exactly(c.kind).at(0);
        auto check = [&] {
            std::vector<std::pair<double, double>> at;
            for (block* tile : g.g().all<block>()) {
                at.push_back({tile->x - sq->x, tile->y - sq->y});
                EXPECT_EQ(tile->depth, sq->depth - 1);
                EXPECT_NE(tile->body, nullptr);
            }
            std::sort(at.begin(), at.end());
            EXPECT_EQ(at, c.tiles);
        };
        check();
        g.tg.step(150);  // turned, rested and turned again
        EXPECT_NE(sq->image_angle, 0);
        check();
    }
}

TEST(Square, HurtsWhereItsSpikesAreDrawnAtItsCurrentAngle) {
    Game g;
    g.load({{"trap_square1", 96, 80}});
    auto* sq = static_cast<trap_square*>(g.exactly("trap_square1").at(0));
    const eng::KindInfo& hazard = g.kind("trap_spine");
    auto& col = g.g().collision();
    // A spike tip above the origin and the gap between two spikes, in the sheet's
    // unturned frame, carried through the angle (counterclockwise on screen).
    auto hit = [&](double lx, double ly) {
        const double a = sq->image_angle * M_PI / 180, c = std::cos(a), s = std::sin(a);
        return col.point(sq->x + c * lx + s * ly, sq->y - s * lx + c * ly, hazard, true, nullptr);
    };
    const double tip_x = 0.5, tip_y = -28.5, gap_x = 6.5, gap_y = -28.5;
    ASSERT_EQ(sq->image_angle, 0);
    EXPECT_EQ(hit(tip_x, tip_y), sq);
    EXPECT_EQ(hit(gap_x, gap_y), nullptr);
    g.tg.step(4);
    ASSERT_EQ(sq->image_angle, 40);
    EXPECT_EQ(hit(tip_x, tip_y), sq);
    EXPECT_EQ(hit(gap_x, gap_y), nullptr);
    EXPECT_EQ(col.point(sq->x + tip_x, sq->y + tip_y, hazard, true, nullptr), nullptr)
        << "the unturned tip's place is empty once it has turned";
}

}  // namespace
