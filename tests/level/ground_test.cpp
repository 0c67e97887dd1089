// Ground tiles, room-edge walls and markers: what the player, enemies and shots rely on.
#include <gtest/gtest.h>

#include "game/level/block.h"
#include "level/level_support.h"

namespace {

using level_test::level_probe;
using level_test::LevelGame;

TEST(Ground, PaintedTilesBecomeBlocksWithTheirFramesAndDepth) {
    LevelGame lg;
    lg.tg.load_room("level_tiles");
    struct Tile {
        double x, y;
        int frame;
    };
    // The upper row at y = 48 runs 1, 0, 0, 2 and the lower row 4, 3, 3, 5, so ends and middles
    // have frames of their own, while the lone tile at x = 112 has 10.
    const Tile want[] = {{0, 48, 1},  {16, 48, 0}, {32, 48, 0}, {48, 48, 2},  {0, 64, 4},
                         {16, 64, 3}, {32, 64, 3}, {48, 64, 5}, {112, 64, 10}};
    auto blocks = lg.of("block");
    // The loop below only proves that the listed tiles exist; this count is what catches an extra
    // one.
    ASSERT_EQ(blocks.size(), std::size(want)) << "the decoration layer must not become ground";
    for (const Tile& t : want) {
        SCOPED_TRACE(testing::Message() << "tile at " << t.x << "," << t.y);
        // Asked at the tile's middle, 8 in from its top-left corner, so a neighbour that shares an
        // edge cannot answer for it.
        eng::Instance* b =
            lg.g().collision().point(t.x + 8, t.y + 8, lg.kind("block"), false, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->x, t.x);
        EXPECT_EQ(b->y, t.y);
        EXPECT_EQ(b->frame(), t.frame);
        EXPECT_EQ(b->sprite->name, "spr_block");
        EXPECT_EQ(b->depth, 7);
        ASSERT_NE(b->body, nullptr);
        // The body has its own position beside the instance's, so it is compared separately.
        EXPECT_EQ(b->body->x(), t.x);
        EXPECT_EQ(b->body->y(), t.y);
    }
    // The tiles keep their frames while the room runs.
    lg.tg.step(30);
    for (const Tile& t : want)
        EXPECT_EQ(
            lg.g().collision().point(t.x + 8, t.y + 8, lg.kind("block"), false, nullptr)->frame(),
            t.frame);
}

TEST(Ground, ACrateDroppedOnPaintedGroundRestsOnItsTop) {
    LevelGame lg;
    lg.tg.load_room("level_tiles");
    lg.g().physics().set_gravity(0.25);
    lg.tg.step(120);
    auto* crate = lg.g().first<level_probe>();
    ASSERT_NE(crate, nullptr);
    // The probe's origin is at its foot: resting on tiles whose top is y = 48 puts its y at 48
    // too.
    EXPECT_NEAR(crate->y, 48, 1.0) << "the tile's body must cover the tile, origin top-left";
    EXPECT_NEAR(crate->x, 24, 0.5);
}

TEST(Ground, EveryMemberOfTheGroundFamilyIsFoundAsGround) {
    // The whole game's kinds: platforms and lids join the family as they are written.
    test::TestGame tg(test::TestGame::Real{});
    tg.load_room(test::tiny_room_json(320, 224));
    eng::Game& g = tg.game();
    const eng::KindInfo& ground = *g.registry().find("block");
    int members = 0;
    for (const auto& k : g.registry().kinds()) {
        // The kinds come from the registry, so a new member of the family is tested without being
        // listed here.
        if (!k->is_a(ground) || !k->placeable()) continue;  // a family of variant rows
        SCOPED_TRACE(k->name);
        ++members;
        eng::Instance* inst = g.create(*k, 128, 96);
        ASSERT_TRUE(inst && inst->alive());
        eng::Box box = inst->bbox();
        // Members differ in size and origin, so the queries go through the middle of each one's
        // own box instead of a fixed offset.
        double cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
        EXPECT_EQ(g.collision().point(cx, cy, ground, false, nullptr), inst);
        EXPECT_EQ(g.collision().line(cx - 40, cy, cx + 40, cy, ground, true, nullptr), inst);
        // Every member is made at the same spot, so this one must be gone before the next is
        // queried or it could answer in its place.
        inst->destroy();
    }
    // Without a minimum, the test would pass even if the filter above skipped every kind.
    EXPECT_GE(members, 2) << "block and block_cant_go at least";
    EXPECT_TRUE(g.registry().find("block_cant_go")->is_a(ground));
}

TEST(Ground, RoomEdgeWallsStandOverTheWholeRoomHeight) {
    // The player makes them at his own height, which can be anywhere in the room.
    const double room_w = 320, room_h = 224;
    for (double made_at : {0.0, 100.0, room_h}) {
        SCOPED_TRACE(made_at);
        LevelGame lg;
        lg.tg.empty_room(static_cast<int>(room_w), static_cast<int>(room_h));
        // At x = -16 a wall one tile wide covers -16 up to 0, so x = -1 is inside it and x = 0 is
        // already free. The right wall starts at 320, which leaves 319 free.
        auto* left = lg.g().create<block_cant_go>(-16, made_at);
        auto* right = lg.g().create<block_cant_go>(room_w, made_at);
        const eng::KindInfo& ground = lg.kind("block");
        // The heights run from 32 above the room to 32 below it, so a wall that reached only from
        // its own y to one room edge would fail for some made_at.
        for (double y : {-32.0, 0.0, room_h / 2, room_h - 1, room_h + 32}) {
            EXPECT_EQ(lg.g().collision().point(-1, y, ground, false, nullptr), left) << y;
            EXPECT_EQ(lg.g().collision().point(room_w, y, ground, false, nullptr), right) << y;
        }
        EXPECT_EQ(lg.g().collision().point(0, made_at, ground, false, nullptr), nullptr);
        EXPECT_EQ(lg.g().collision().point(room_w - 1, made_at, ground, false, nullptr), nullptr);
        EXPECT_FALSE(left->visible);
    }
}

TEST(Ground, ABodyPushedAtARoomEdgeWallStopsThere) {
    LevelGame lg;
    lg.tg.empty_room(320, 224);
    // The wall's origin is 60 below the crate's, so the crate is stopped only if the body, and not
    // just the lookup box, reaches far above that origin.
    lg.g().create<block_cant_go>(-16, 120);
    auto* crate = lg.g().create<level_probe>(40, 60);
    for (int n = 0; n < 90; ++n) {
        // The push is renewed before each step, so the crate is still being driven at the wall
        // when its place is read and has not merely run out of speed.
        crate->body->set_velocity(-3, 0);
        lg.tg.step();
    }
    EXPECT_NEAR(crate->x, 6, 1.0) << "the crate's left side rests on the wall at x = 0";
}

TEST(Ground, ATileStretchedAfterItsCreationIsSolidOverItsWholeLength) {
    // As a gate stretches its tile four times in height.
    LevelGame lg;
    lg.tg.empty_room(320, 224);
    auto* gate = lg.g().create<block>(96, 32);
    // The body already exists when the scale changes, so fit_body has to follow to bring it to the
    // new size.
    gate->image_yscale = 4;
    gate->fit_body();
    // Four times 16 makes the gate reach from y = 32 to 96. The point at 92 lies in its last
    // quarter, which the unstretched tile, ending at 48, would miss.
    EXPECT_EQ(lg.g().collision().point(100, 32 + 60, lg.kind("block"), false, nullptr), gate);
    auto* crate = lg.g().create<level_probe>(140, 32 + 60);
    for (int n = 0; n < 60; ++n) {
        crate->body->set_velocity(-3, 0);
        lg.tg.step();
    }
    // The gate's right side is at 96 + 16 = 112, and the crate's origin is 6 in from its left
    // side.
    EXPECT_NEAR(crate->x, 112 + 6, 1.0) << "stopped by the stretched part of the body";
}

TEST(Ground, MarkersAreFoundButNeverDrawn) {
    LevelGame lg;
    lg.tg.load_room("level_spikes");
    // A step draws the room, which gives the search below some calls to look through.
    lg.tg.step();
    struct Marker {
        const char* kind;
        double x, y;
    };
    for (const Marker& m : {Marker{"trap_stop_block", 16, 16}, Marker{"jet_stop_block", 64, 16}}) {
        SCOPED_TRACE(m.kind);
        eng::Instance* found =
            lg.g().collision().point(m.x + 8, m.y + 8, lg.kind(m.kind), false, nullptr);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->kind_name(), m.kind);
        for (const auto& call : lg.tg.renderer().calls())
            EXPECT_NE(call.what.rfind("sprite:" + found->sprite->name + ":", 0), 0u) << call.what;
    }
}

}  // namespace
