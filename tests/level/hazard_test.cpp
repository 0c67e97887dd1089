// The hazard family's static spikes: the placed root's swap, depths, exact shapes,
// the solid spiked box and the pause freeze.
#include <gtest/gtest.h>

#include "game/level/block.h"
#include "game/level/trap_spine.h"
#include "level/level_support.h"

namespace {

using level_test::LevelGame;

TEST(Hazard, APlacedRootLeavesExactlyOneStripOneDepthBack) {
    LevelGame lg;
    lg.tg.load_room("level_spikes");
    // The lookup by exact kind leaves out descendants. That matters because the strips belong to
    // the trap_spine family themselves.
    EXPECT_TRUE(lg.exactly("trap_spine").empty());
    // The placed trap_spine1 at x = 48 is the other strip of that kind.
    std::vector<eng::Instance*> strips;
    for (eng::Instance* s : lg.exactly("trap_spine1"))
        if (s->x == 16) strips.push_back(s);
    ASSERT_EQ(strips.size(), 1u);
    EXPECT_EQ(strips[0]->y, 48);
    EXPECT_EQ(strips[0]->depth, 1);
    EXPECT_EQ(static_cast<trap_spine*>(strips[0])->is_boss, 0);
    // Further steps must not swap again: the total stays at two, one strip from the root and the
    // one placed at x = 48.
    lg.tg.step(3);
    EXPECT_TRUE(lg.exactly("trap_spine").empty());
    EXPECT_EQ(lg.exactly("trap_spine1").size(), 2u);
}

TEST(Hazard, ARootMadeInCodeSwapsForAStripBehindIt) {
    LevelGame lg;
    lg.tg.empty_room(320, 224);
    // Each strip keeps its root's position and sits one step behind it.
    lg.g().create<trap_spine>(32, 80);
    lg.g().create<trap_spine>(96, 80);
    // No step runs before this lookup, so the swap has to be complete when create returns. The x
    // checks below also rely on the strips being listed in the order they were made.
    auto strips = lg.exactly("trap_spine1");
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(strips[0]->x, 32);
    EXPECT_EQ(strips[1]->x, 96);
    EXPECT_EQ(strips[0]->y, 80);
    EXPECT_EQ(strips[0]->depth, 1);
    EXPECT_TRUE(lg.exactly("trap_spine").empty());
}

TEST(Hazard, StaticSpikesTakeTheirDepthsAndAreOrdinaryHazards) {
    LevelGame lg;
    lg.tg.load_room("level_spikes");
    struct Case {
        const char* kind;
        double x;
        int depth;
    };
    // A larger depth lies further back, so trap_spine12 at -1 is in front of the others. The x
    // picks the placed instance, since the room holds two of trap_spine1.
    for (const Case& c : {Case{"trap_spine1", 48, 1}, Case{"trap_spine11", 80, 1},
                          Case{"trap_spine12", 112, -1}, Case{"trap_spine2", 144, 0}}) {
        SCOPED_TRACE(c.kind);
        eng::Instance* found = nullptr;
        for (eng::Instance* i : lg.exactly(c.kind))
            if (i->x == c.x) found = i;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->depth, c.depth);
        EXPECT_TRUE(found->is_a(lg.kind("trap_spine")));
        EXPECT_EQ(static_cast<trap_spine*>(found)->is_boss, 0);
    }
}

TEST(Hazard, SpikesHurtByTheirDrawnShapeNotTheirBox) {
    LevelGame lg;
    lg.tg.load_room("level_spikes");
    const eng::KindInfo& hazard = lg.kind("trap_spine");
    // Offsets from each instance's origin: a spike tip and the gap beside it.
    struct Case {
        const char* kind;
        double x, y;
        double tip_dx, tip_dy, gap_dx, gap_dy;
    };
    // The halves aim at pixel centres. For trap_spine1 at (16, 48) the tip is (19.5, 50.5) and the
    // gap (16.5, 53.5). The offsets of trap_spine2 go up from its origin because its spikes stand
    // above the box.
    const Case cases[] = {
        {"trap_spine1", 16, 48, 3.5, 2.5, 0.5, 5.5},
        {"trap_spine11", 80, 48, 11.5, 2.5, 8.5, 5.5},
        {"trap_spine12", 112, 48, 3.5, 2.5, 15.5, 5.5},
        {"trap_spine2", 144, 48, 3.5, -7.5, 0.5, -7.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto& col = lg.g().collision();
        // The fourth argument chooses the test: true compares with the sprite's exact shape, false
        // with the bounding box alone.
        eng::Instance* tip = col.point(c.x + c.tip_dx, c.y + c.tip_dy, hazard, true, nullptr);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->kind_name(), c.kind);
        double gx = c.x + c.gap_dx, gy = c.y + c.gap_dy;
        EXPECT_EQ(col.point(gx, gy, hazard, true, nullptr), nullptr);
        // The same point must miss by shape and hit by box, which proves that the miss comes from
        // the shape and not from a point too far away.
        EXPECT_EQ(col.point(gx, gy, hazard, false, nullptr), tip) << "the gap is inside the box";
    }
}

TEST(Hazard, TheSpikedBoxIsSolidGroundAndDrawsItsPicture) {
    LevelGame lg;
    lg.tg.load_room("level_spikes");
    eng::Instance* box = lg.exactly("trap_spine2").at(0);
    // The box and its ground are two instances at one position: the hazard carries the shape that
    // hurts, the block the body that is stood on.
    eng::Instance* tile =
        lg.g().collision().point(box->x + 8, box->y + 8, lg.kind("block"), false, nullptr);
    ASSERT_NE(tile, nullptr) << "its tile is ground";
    EXPECT_EQ(tile->x, box->x);
    EXPECT_EQ(tile->y, box->y);
    ASSERT_NE(tile->body, nullptr);
    EXPECT_EQ(tile->depth, box->depth);
    EXPECT_EQ(box->sprite->name, "spine21");

    // Calls recorded earlier are dropped, so the count below covers a single step.
    lg.tg.renderer().clear_calls();
    lg.tg.step();
    int pictures = 0;
    for (const auto& call : lg.tg.renderer().calls()) {
        bool at_box = call.x == box->x && call.y == box->y;
        if (call.what == "sprite:spine211:0" && at_box) ++pictures;
        // The colon after the name matters: without it the prefix would also match spine211, the
        // picture that has to be drawn.
        EXPECT_NE(call.what.rfind("sprite:spine21:", 0), 0u) << "the shape is never drawn";
        // Only a block sprite at the box's own position is ruled out, since other ground in the
        // room may draw its tiles.
        EXPECT_FALSE(at_box && call.what.rfind("sprite:spr_block:", 0) == 0)
            << "no ground tile over the picture";
    }
    EXPECT_EQ(pictures, 1);
}

TEST(Hazard, StaticSpikesFreezeWhileTheGameIsPausedAndGroundStays) {
    // The unpaused round is the control: it shows that the spikes stay active through the same
    // step when the flag is 0.
    for (int paused : {0, 1}) {
        SCOPED_TRACE(paused);
        LevelGame lg;
        lg.tg.load_room("level_spikes");
        lg.tg.step();
        auto spikes = lg.of("trap_spine");
        // The five are the strip left by the root at x = 16 and the spikes placed at 48, 80, 112
        // and 144. They are collected before the pause, so the same instances can be checked while
        // frozen.
        ASSERT_EQ(spikes.size(), 5u);
        auto ground = lg.of("block");
        global.c_gamepause = paused;
        lg.tg.step();
        for (eng::Instance* s : spikes)
            EXPECT_EQ(s->active(), paused == 0) << s->kind_name() << " at " << s->x;
        for (eng::Instance* b : ground) EXPECT_TRUE(b->active());
        if (paused) {
            // The point is 4 right and 12 down from the strip at (16, 48), a spot its box would
            // cover if it were active.
            EXPECT_EQ(lg.g().collision().point(20, 60, lg.kind("trap_spine"), false, nullptr),
                      nullptr)
                << "a frozen spike hurts nobody";
            // The flag is cleared before the spikes are woken; left at 1, the next step would
            // freeze them again.
            global.c_gamepause = 0;
            lg.g().activate_all();
            lg.tg.step();
            for (eng::Instance* s : spikes) EXPECT_TRUE(s->active());
        }
    }
}

}  // namespace
