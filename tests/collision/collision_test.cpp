// Collision queries: the edge convention, precise masks through mirroring and
// rotation, which instance wins, and the grid keeping up with movement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/collision/collision.h"
#include "engine/core/game.h"
#include "support/test_game.h"

namespace {

// Queries take a kind and also find the kinds derived from it: asking for solid finds walls and
// crates, asking for wall passes over crates. A mover is no solid, so it can probe for solids
// without being an answer itself.
class solid : public eng::Instance {};
class wall : public solid {};
class crate : public solid {};
class mover : public eng::Instance {};

/** Jumps far away in its step. */
class jumper : public solid {
public:
    void on_step() override {
        // Only the coordinates change here; no update call tells the grid. That the seeker still
        // finds the jumper at its new place is what the last test checks.
        x = 5000;
        y = 3000;
    }
};

/** Looks for solids at the jumper's old and new places in its step (it runs after the jumper). */
class seeker : public eng::Instance {
public:
    eng::Instance* at_old = nullptr;
    eng::Instance* at_new = nullptr;
    void on_step() override {
        const eng::KindInfo& s = game().registry().of<solid>();
        // With a 16 px sprite placed at (0, 0), the jumper covers (5, 5) before its step and
        // (5005, 3005) after it, so these two points tell the old place from the new.
        at_old = game().collision().point(5, 5, s, false, this);
        at_new = game().collision().point(5005, 3005, s, false, this);
    }
};

// The second template argument names the parent kind. It is what lets a query for solid reach the
// wall, crate and jumper.
void register_kinds(eng::Registry& r) {
    r.add<solid>("solid");
    r.add<wall, solid>("wall");
    r.add<crate, solid>("crate");
    r.add<mover>("mover");
    r.add<jumper, solid>("jumper");
    r.add<seeker>("seeker");
}

/** A sprite from rows of text: '#' opaque, anything else clear. */
eng::Sprite sprite_from(const std::string& name, const std::vector<std::string>& rows, double ox,
                        double oy, bool precise) {
    eng::Sprite s;
    s.name = name;
    s.height = static_cast<int>(rows.size());
    // The first row sets the width for the whole sprite, so there must be at least one row and all
    // rows must be equally long.
    s.width = static_cast<int>(rows[0].size());
    s.origin_x = ox;
    s.origin_y = oy;
    s.bbox_right = s.width;
    s.bbox_bottom = s.height;
    s.precise = precise;
    eng::Pixels p;
    p.width = s.width;
    p.height = s.height;
    // Pixels are appended row after row, so the one at column c of row r sits at index r * width +
    // c.
    for (const std::string& row : rows)
        for (char c : row) p.rgba.push_back(c == '#' ? 0xFF0000FFu : 0x00000000u);
    s.frames.push_back(p);
    return s;
}

// An L: a bar down the left two columns and along the bottom two rows.
// clang-format off
const std::vector<std::string> l_rows = {
    "##......",
    "##......",
    "##......",
    "##......",
    "##......",
    "##......",
    "########",
    "########",
};
// clang-format on

class CollisionTest : public ::testing::Test {
public:
    CollisionTest() : tg(register_kinds, false) {
        // The origin is the top left corner, so a block made at (x, y) covers 16 px to the right
        // and down from there.
        block = tg->sprites().add(
            sprite_from("block", std::vector<std::string>(16, std::string(16, '#')), 0, 0, false));
        // The origin is the middle of the bottom edge: made at (400, 50), it covers x from 392 to
        // 408 and y from 34 to 50.
        feet = tg->sprites().add(
            sprite_from("feet", std::vector<std::string>(16, std::string(16, '#')), 8, 16, false));
        // The only precise sprite of the four. Its hollow, 6 by 6 px at the top right, lets a test
        // tell a mask hit from a mere box hit.
        ell = tg->sprites().add(sprite_from("ell", l_rows, 0, 0, true));
        dot = tg->sprites().add(sprite_from("dot", {"##", "##"}, 0, 0, false));
        tg.empty_room(640, 320);
    }

    template <class T>
    T* make(const eng::Sprite* spr, double x, double y, double xscale = 1, double angle = 0) {
        // The shape is set by hand after create, hence the update that follows, which lists the
        // instance under its final box. A test that changes position or scale later has to call
        // update or rebuild itself before it expects queries to follow.
        T* i = tg->create<T>(x, y);
        i->sprite = spr;
        i->image_xscale = xscale;
        i->image_angle = angle;
        tg->collision().update(*i);
        return i;
    }

    const eng::KindInfo& kind_solid() { return tg->registry().of<solid>(); }
    eng::Collision& coll() { return tg->collision(); }

    test::TestGame tg;
    const eng::Sprite* block = nullptr;
    const eng::Sprite* feet = nullptr;
    const eng::Sprite* ell = nullptr;
    const eng::Sprite* dot = nullptr;
};

TEST_F(CollisionTest, InstanceBoxFollowsOriginScaleAndRotation) {
    struct Case {
        const char* what;
        // A pointer to member lets the table name a sprite of the fixture; it is resolved with
        // this->* for each case.
        const eng::Sprite* CollisionTest::*spr;
        double x, y, xscale, yscale, angle;
        eng::Box box;
    };
    // Angles turn counter-clockwise on a y axis that points down. For the quarter turn at (300,
    // 20), the L's 8 px of width run upwards, y from 20 to 12, and its 8 px of height run to the
    // right, x from 300 to 308. With a negative scale the box lies on the other side of the
    // origin: the corner-origin block at x = 100 covers 84 to 100.
    const Case cases[] = {
        {"plain", &CollisionTest::block, 10, 20, 1, 1, 0, {10, 20, 26, 36}},
        {"origin at the feet", &CollisionTest::feet, 100, 50, 1, 1, 0, {92, 34, 108, 50}},
        {"mirrored about the origin", &CollisionTest::feet, 100, 50, -1, 1, 0, {92, 34, 108, 50}},
        {"mirrored, corner origin", &CollisionTest::block, 100, 50, -1, 1, 0, {84, 50, 100, 66}},
        {"flipped and doubled", &CollisionTest::block, 100, 50, 2, -1, 0, {100, 34, 132, 50}},
        {"quarter turn, top left", &CollisionTest::ell, 300, 20, 1, 1, 90, {300, 12, 308, 20}},
        {"minus a quarter turn", &CollisionTest::ell, 300, 20, 1, 1, -90, {292, 20, 300, 28}},
        {"half turn of the feet", &CollisionTest::feet, 100, 50, 1, 1, 180, {92, 50, 108, 66}},
        {"zero scale has no box", &CollisionTest::block, 0, 0, 0, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* i = make<wall>(this->*c.spr, c.x, c.y, c.xscale, c.angle);
        // Set after make has updated the grid, which does no harm here: the box is asked of the
        // instance itself, not found through a query.
        i->image_yscale = c.yscale;
        eng::Box b = eng::instance_box(*i);
        // For the zero scale only emptiness counts; the edges of an empty box are not compared.
        if (c.box.empty()) {
            EXPECT_TRUE(b.empty());
            continue;
        }
        EXPECT_DOUBLE_EQ(b.left, c.box.left);
        EXPECT_DOUBLE_EQ(b.top, c.box.top);
        EXPECT_DOUBLE_EQ(b.right, c.box.right);
        EXPECT_DOUBLE_EQ(b.bottom, c.box.bottom);
        EXPECT_DOUBLE_EQ(i->bbox().left, b.left);
    }

    // Without a sprite or mask there is no shape. The zero-scale wall from the table also stands
    // at (0, 0), so the null answer below covers both of them.
    auto* none = make<wall>(nullptr, 0, 0);
    EXPECT_TRUE(eng::instance_box(*none).empty());
    EXPECT_EQ(coll().point(0, 0, kind_solid(), false, nullptr), nullptr);

    // The mask, when set, is the shape whatever the sprite.
    auto* masked = make<wall>(block, 400, 200);
    masked->mask = dot;
    // The block sprite would reach to 416 and 216; the 2 px mask ends the box at 402 and 202.
    eng::Box m = eng::instance_box(*masked);
    EXPECT_DOUBLE_EQ(m.right, 402);
    EXPECT_DOUBLE_EQ(m.bottom, 202);
}

TEST_F(CollisionTest, QueriesFollowTheEdgeConventionAndMasks) {
    // Far apart so each case meets one shape at most.
    auto* a = make<wall>(block, 0, 0);          // [0,16) x [0,16)
    auto* b = make<wall>(ell, 100, 0);          // [100,108) x [0,8)
    auto* m = make<wall>(ell, 200, 0, -1);      // [192,200) x [0,8), bars on the right
    auto* r = make<wall>(ell, 300, 20, 1, 90);  // [300,308) x [12,20), bars right and bottom
    auto* f = make<crate>(feet, 400, 50);       // [392,408) x [34,50)
    struct Named {
        const char* name;
        eng::Instance* inst;
    };
    // The null entry makes "no hit" a name like the others, so a case can expect "-" and a failure
    // prints letters instead of addresses. An instance outside the table would come out as "?".
    const Named names[] = {{"a", a}, {"b", b}, {"m", m}, {"r", r}, {"f", f}, {"-", nullptr}};
    auto name_of = [&](eng::Instance* i) {
        for (const Named& n : names)
            if (n.inst == i) return std::string(n.name);
        return std::string("?");
    };

    enum Q { point, rect, line };
    struct Case {
        Q q;
        double x1, y1, x2, y2;
        bool precise;
        const char* expect;
    };
    // Points use only the first pair of numbers. Precise rectangles are tested against pixel
    // centres: one ending at y = 6 misses the bar in row 6, whose centre is at 6.5, while one
    // ending at 7 hits it. The line from (103, 1) to (107, 5) stays in the hollow; ending at (107,
    // 7) instead, it crosses y = 6 near x = 106.3 and meets the bar. In the quarter turn the bars
    // cover x from 306 and y from 18, so (301, 17.9) misses and (301, 18) hits.
    const Case cases[] = {
        // box edges: left and top are in, right and bottom out
        {point, 0, 0, 0, 0, false, "a"},
        {point, 15.99, 15.99, 0, 0, false, "a"},
        {point, 16, 5, 0, 0, false, "-"},
        {point, 5, 16, 0, 0, false, "-"},
        {point, -0.01, 5, 0, 0, false, "-"},
        {point, 392, 34, 0, 0, false, "f"},
        {point, 408, 40, 0, 0, false, "-"},
        // rectangles are inclusive; a zero-size one is a point
        {rect, 16, 5, 16, 5, false, "-"},
        {rect, 15, 5, 15, 5, false, "a"},
        {rect, -10, -10, 0, 0, false, "a"},
        {rect, 30, 10, 10, 0, false, "a"},
        {rect, 16, 0, 30, 10, false, "-"},
        {rect, 20, 20, 90, 90, false, "-"},
        // lines
        {line, -5, 8, 10, 8, false, "a"},
        {line, 50, -5, 50, 30, false, "-"},
        {line, 16, 0, 16, 30, false, "-"},
        {line, 0, 16, 30, 16, false, "-"},
        {line, 20, 20, 16, 16, false, "-"},
        {line, 20, 20, 15.5, 15.5, false, "a"},
        {line, 3, 3, 3, 3, false, "a"},
        // precise: the L's hollow misses, its bars hit; a box query ignores the hollow
        {point, 101, 3, 0, 0, true, "b"},
        {point, 105, 3, 0, 0, true, "-"},
        {point, 105, 3, 0, 0, false, "b"},
        {point, 105, 7, 0, 0, true, "b"},
        {rect, 102, 1, 105, 4, true, "-"},
        {rect, 102, 1, 105, 6, true, "-"},  // row 6's centres lie below
        {rect, 102, 1, 105, 7, true, "b"},
        {rect, 102, 1, 105, 4, false, "b"},
        {rect, 103, 2, 103, 2, true, "-"},
        {rect, 101, 3, 101, 3, true, "b"},
        {line, 103, 1, 107, 5, true, "-"},
        {line, 103, 1, 107, 5, false, "b"},
        {line, 103, 1, 107, 7, true, "b"},
        // mirrored: the bars are on the right now
        {point, 199.5, 3, 0, 0, true, "m"},
        {point, 192.5, 3, 0, 0, true, "-"},
        {point, 192, 6, 0, 0, true, "m"},
        {point, 199, 0, 0, 0, true, "m"},
        {point, 197.9, 0, 0, 0, true, "-"},
        {point, 200, 6, 0, 0, true, "-"},
        // a quarter turn: the left bar lies along the bottom, the bottom bar on the right
        {point, 301, 13, 0, 0, true, "-"},
        {point, 301, 19, 0, 0, true, "r"},
        {point, 301, 18, 0, 0, true, "r"},
        {point, 301, 17.9, 0, 0, true, "-"},
        {point, 307, 13, 0, 0, true, "r"},
        {point, 301, 13, 0, 0, false, "r"},
        {line, 300, 12, 305, 17, true, "-"},
        {line, 300, 12, 307, 19, true, "r"},
    };
    const eng::KindInfo& k = kind_solid();
    for (const Case& c : cases) {
        // The query kind prints as its number: 0 for point, 1 for rect, 2 for line.
        SCOPED_TRACE(testing::Message() << "query " << c.q << " (" << c.x1 << "," << c.y1 << ","
                                        << c.x2 << "," << c.y2 << ") precise " << c.precise);
        eng::Instance* got = nullptr;
        switch (c.q) {
            case point:
                got = coll().point(c.x1, c.y1, k, c.precise, nullptr);
                break;
            case rect:
                got = coll().rectangle(c.x1, c.y1, c.x2, c.y2, k, c.precise, nullptr);
                break;
            case line:
                got = coll().line(c.x1, c.y1, c.x2, c.y2, k, c.precise, nullptr);
                break;
        }
        EXPECT_EQ(name_of(got), c.expect);
        // The shapes stand apart, so the instance the point query returned must be the one and
        // only that covers the point; when it returned null, none may. This ties covers to the
        // same edge and mask rules as point.
        if (c.q == point) {
            for (const Named& n : names) {
                if (!n.inst) continue;
                EXPECT_EQ(coll().covers(*n.inst, c.x1, c.y1, c.precise), n.inst == got) << n.name;
            }
        }
    }
}

TEST_F(CollisionTest, PlaceTestsShapesAndGoesPreciseWhenEitherSideIs) {
    auto* a = make<wall>(block, 0, 0);  // [0,16) x [0,16)
    auto* b = make<wall>(ell, 100, 0);  // hollow at [102,108) x [0,6)
    // Both movers stay at (300, 300) throughout the table: place tests a mover's shape at the
    // position passed in, wherever the mover really is.
    auto* box_mover = make<mover>(dot, 300, 300);
    auto* ell_mover = make<mover>(ell, 300, 300);
    const eng::KindInfo& k = kind_solid();
    struct Case {
        const char* what;
        eng::Instance* self;
        double x, y, xscale;
        eng::Instance* expect;
    };
    // Mirrored at x = 22, the L spans 14 to 22 with its upright bar at 20 to 22, so only its
    // hollow meets the block, which ends at 16. At x = 17 that bar spans 15 to 17 and hits. In the
    // L over L cases, the mover's bars first lie inside the other's hollow; 6 px lower, its
    // upright bar crosses the other's bottom bar.
    const Case cases[] = {
        {"touching the right edge", box_mover, 16, 0, 1, nullptr},
        {"one pixel in", box_mover, 15, 0, 1, a},
        {"touching the bottom edge", box_mover, 5, 16, 1, nullptr},
        {"above and left, touching", box_mover, -2, -2, 1, nullptr},
        {"box in the L's hollow", box_mover, 103, 1, 1, nullptr},
        {"box on the L's bar", box_mover, 101, 1, 1, b},
        {"box on the L's corner", box_mover, 107, 7, 1, b},
        {"L's bar over the block", ell_mover, 14, 10, 1, a},
        {"mirrored L's hollow over the block", ell_mover, 22, 10, -1, nullptr},
        {"mirrored L's bar over the block", ell_mover, 17, 10, -1, a},
        {"L over L, hollows only", ell_mover, 104, -4, 1, nullptr},
        {"L over L, bars cross", ell_mover, 104, 2, 1, b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No update is needed for this: the mover's shape is read from the instance, and the
        // search is for solids, so the mover's own listing plays no part.
        c.self->image_xscale = c.xscale;
        EXPECT_EQ(coll().place(*c.self, c.x, c.y, k), c.expect);
        // The two walls are far apart, so the full list holds one instance where place finds one
        // and none otherwise.
        std::vector<eng::Instance*> all = coll().place_all(*c.self, c.x, c.y, k);
        EXPECT_EQ(all.size(), c.expect ? 1u : 0u);
    }

    // Its own shape is never in the way.
    const eng::KindInfo& any_mover = tg->registry().of<mover>();
    box_mover->image_xscale = 1;
    // The dot lies on the L's upright bar at x 300 to 302. That needs the L unmirrored, as the
    // last two cases leave it; mirrored, it would end at 300 and miss.
    EXPECT_EQ(coll().place(*box_mover, 300, 300, any_mover), ell_mover);
    // With the L gone, the dot is the only mover left at (300, 300), so a null answer shows that
    // it does not find itself.
    ell_mover->x = 600;
    coll().update(*ell_mover);
    EXPECT_EQ(coll().place(*box_mover, 300, 300, any_mover), nullptr);
}

TEST_F(CollisionTest, EarliestCreatedWinsAndNotmeIsSkipped) {
    auto* first = make<wall>(block, 0, 0);
    // All three boxes share the point (10, 10): once moved, the first spans 1 to 17 across and 0
    // to 16 down, the second 8 to 24 both ways, the third 4 to 20 both ways. Any of them could
    // answer, so only the creation order decides.
    auto* second = make<crate>(block, 8, 8);
    auto* third = make<wall>(block, 4, 4);
    // Moving the first lists it again, after the others, in every cell it covers.
    first->x = 1;
    coll().update(*first);
    const eng::KindInfo& k = kind_solid();
    EXPECT_EQ(coll().point(10, 10, k, false, nullptr), first);
    EXPECT_EQ(coll().rectangle(9, 9, 12, 12, k, false, nullptr), first);
    EXPECT_EQ(coll().line(0, 10, 30, 10, k, false, nullptr), first);
    EXPECT_EQ(coll().point(10, 10, k, false, first), second);
    EXPECT_EQ(coll().point(10, 10, tg->registry().of<wall>(), false, nullptr), first);
    EXPECT_EQ(coll().point(10, 10, tg->registry().of<wall>(), false, first), third);
    EXPECT_EQ(coll().point(10, 10, tg->registry().of<crate>(), false, nullptr), second);

    using V = std::vector<eng::Instance*>;
    // The lists keep creation order too, although the first was listed again last.
    EXPECT_EQ(coll().point_all(10, 10, k, false, nullptr), (V{first, second, third}));
    EXPECT_EQ(coll().rectangle_all(0, 0, 30, 30, k, false, second), (V{first, third}));
    // The first ends at y = 16, so a line at 18 meets only the other two.
    EXPECT_EQ(coll().line_all(0, 18, 30, 18, k, false, nullptr), (V{second, third}));
    auto* probe = make<mover>(dot, 0, 0);
    EXPECT_EQ(coll().place_all(*probe, 12, 12, k), (V{first, second, third}));
    EXPECT_EQ(coll().place(*probe, 12, 12, k), first);
}

TEST_F(CollisionTest, QueriesPassOverCrowdsOfOtherKinds) {
    // Movers crowd the solids' cell, the list of shapes too big for cells, and the plane.
    for (int i = 0; i < 100; ++i) make<mover>(block, 100 + i % 8, 100);
    // Each of these is 16 * 300 = 4800 px wide and covers y from 100 to 116, so they lie over the
    // solids as well.
    for (int i = 0; i < 100; ++i) make<mover>(block, 0, 100, 300);
    auto* w = make<wall>(block, 100, 100);
    auto* c = make<crate>(block, 104, 104);
    auto* probe = make<mover>(dot, 0, 0);
    const eng::KindInfo& k = kind_solid();
    // The count keeps running, so it is compared as a difference. Seven queries follow before the
    // check, and with two solids each that allows 14 looks.
    const size_t before = coll().examined();
    using V = std::vector<eng::Instance*>;
    EXPECT_EQ(coll().point(110, 110, k, false, nullptr), w);
    // The wall ends at 116 both ways and the crate at 120, so from 117 on only the crate can
    // answer.
    EXPECT_EQ(coll().rectangle(117, 117, 118, 118, k, false, nullptr), c);
    EXPECT_EQ(coll().line(0, 118, 200, 118, k, false, nullptr), c);
    EXPECT_EQ(coll().place(*probe, 103, 103, k), w);
    EXPECT_EQ(coll().rectangle_all(-1e9, -1e9, 1e9, 1e9, k, false, nullptr), (V{w, c}));
    EXPECT_EQ(coll().line_all(-1e6, 110, 1e6, 110, k, false, nullptr), (V{w, c}));
    EXPECT_EQ(coll().point_all(110, 110, tg->registry().of<crate>(), false, nullptr), (V{c}));
    // Each query looks at the two solids at most, never at the movers.
    EXPECT_LE(coll().examined() - before, 7u * 2);
    // Now the movers are asked for, and the first one made, at x = 100 + 0, must win over the wide
    // ones made later at x = 0.
    EXPECT_EQ(coll().point(110, 110, tg->registry().of<mover>(), false, nullptr)->x, 100);
}

TEST_F(CollisionTest, InactiveAndDestroyedInstancesAreNeverFound) {
    auto* first = make<wall>(block, 0, 0);
    // It has exactly the first wall's shape and place, so whichever of the two is active answers
    // the same query.
    auto* second = make<wall>(block, 0, 0);
    auto* probe = make<mover>(dot, 0, 0);
    const eng::KindInfo& k = kind_solid();
    tg->deactivate(*first);
    EXPECT_EQ(coll().point(5, 5, k, false, nullptr), second);
    EXPECT_EQ(coll().place(*probe, 5, 5, k), second);
    tg->deactivate(*second);
    EXPECT_EQ(coll().point(5, 5, k, false, nullptr), nullptr);
    EXPECT_TRUE(coll().rectangle_all(-100, -100, 100, 100, k, false, nullptr).empty());
    // A rebuild must not bring back what is inactive.
    coll().rebuild();
    EXPECT_EQ(coll().line(-5, 5, 50, 5, k, false, nullptr), nullptr);
    // Activating is enough to be found again; no update or rebuild follows.
    tg->activate(*first);
    EXPECT_EQ(coll().point(5, 5, k, false, nullptr), first);
    // Destroying takes effect for queries at once, with no step in between.
    first->destroy();
    EXPECT_EQ(coll().point(5, 5, k, false, nullptr), nullptr);
    // The first wall was created earlier and would win if it came back, so getting the second
    // shows that activate_all does not revive a destroyed instance.
    tg->activate_all();
    EXPECT_EQ(coll().point(5, 5, k, false, nullptr), second);
}

TEST_F(CollisionTest, GridFollowsMovesAndHugeShapes) {
    auto* w = make<wall>(block, 0, 0);
    const eng::KindInfo& k = kind_solid();
    ASSERT_EQ(coll().point(5, 5, k, false, nullptr), w);

    // Moved without telling the grid: not at the old place, found once updated.
    w->x = 5000;
    w->y = 3000;
    // Even before the update the old place is empty, so a hit has to be judged by where the
    // instance is now, not by where it was last listed.
    EXPECT_EQ(coll().point(5, 5, k, false, nullptr), nullptr);
    EXPECT_EQ(coll().rectangle(0, 0, 20, 20, k, false, nullptr), nullptr);
    coll().update(*w);
    EXPECT_EQ(coll().point(5005, 3005, k, false, nullptr), w);
    EXPECT_EQ(coll().point(5, 5, k, false, nullptr), nullptr);
    w->x = -7000;
    // A rebuild picks up the new position without an update for this instance. The line at y =
    // 3008 then crosses its box, which spans x from -7000 to -6984.
    coll().rebuild();
    EXPECT_EQ(coll().line(-7100, 3008, -6990, 3008, k, false, nullptr), w);

    // A shape spanning many cells, and queries spanning the whole plane.
    auto* big = make<crate>(block, 0, 0, 300);  // 4800 px wide
    // This point is far from the shape's origin at (0, 0) but inside its width, so it must be
    // found well beyond the place where it was created.
    EXPECT_EQ(coll().point(3100, 10, k, false, nullptr), big);
    EXPECT_EQ(coll().rectangle(-1e9, -1e9, 1e9, 1e9, k, false, big), w);
    EXPECT_EQ(coll().line(-1e6, 3008, 1e6, 3008, k, false, nullptr), w);
    // The diagonal y = x enters the big crate at its corner (0, 0).
    EXPECT_EQ(coll().line(-1e6, -1e6, 1e6, 1e6, k, false, w), big);
    big->image_xscale = 1;
    // Shrinking from 4800 to 16 px has to take the crate out of the distant places too: x = 3100
    // is empty afterwards, while (10, 10) still finds it.
    coll().update(*big);
    EXPECT_EQ(coll().point(3100, 10, k, false, nullptr), nullptr);
    EXPECT_EQ(coll().point(10, 10, k, false, nullptr), big);
}

// The room's cells and those behind the origin or far out are kept apart; instances in
// each, made in an order that makes the room's part grow under earlier ones, stay found
// and leave their old cells when they move.
TEST_F(CollisionTest, CellsInAndOutsideTheRoomKeepTheirInstances) {
    struct Place {
        double x, y;
    };
    const std::vector<Place> places = {
        {5, 5}, {300, 100}, {130000, 20}, {600, 32000}, {-500, -500}, {200000, 40000}, {-40, 90},
    };
    const eng::KindInfo& k = kind_solid();
    std::vector<wall*> walls;
    for (const Place& p : places) walls.push_back(make<wall>(block, p.x, p.y));
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(coll().point(places[i].x + 8, places[i].y + 8, k, false, nullptr), walls[i])
            << "at " << places[i].x << ", " << places[i].y;
        // The line starts 20 px left of the wall and ends 3 px inside it. For the wall at (5, 5)
        // it runs from x = -15 to 8, from behind the origin into the room.
        EXPECT_EQ(coll().line(places[i].x - 20, places[i].y + 3, places[i].x + 3, places[i].y + 3,
                              k, false, nullptr),
                  walls[i]);
    }
    // each takes the next one's place; the last goes to the first's
    for (size_t i = 0; i < places.size(); ++i) {
        const Place& to = places[(i + 1) % places.size()];
        // The extra 1000 px keeps a moved wall off every old place, so those can be checked for
        // being empty. The wall from (5, 5) goes to (1300, 100), and the last one, from (-40, 90),
        // to (1005, 5).
        walls[i]->x = to.x + 1000;
        walls[i]->y = to.y;
        coll().update(*walls[i]);
    }
    // Checked in a loop of its own, after all the moves, so a later move that disturbed an earlier
    // wall's listing would show.
    for (size_t i = 0; i < places.size(); ++i) {
        const Place& to = places[(i + 1) % places.size()];
        EXPECT_EQ(coll().point(places[i].x + 8, places[i].y + 8, k, false, nullptr), nullptr);
        EXPECT_EQ(coll().point(to.x + 1008, to.y + 8, k, false, nullptr), walls[i]);
    }
}

TEST_F(CollisionTest, MoveInOneStepIsSeenByLaterInstancesOfThatStep) {
    // Made before the seeker, so that it steps first; the seeker needs no sprite since it looks at
    // fixed points.
    auto* j = make<jumper>(block, 0, 0);
    auto* s = tg->create<seeker>(0, 0);
    tg.step();
    EXPECT_EQ(s->at_old, nullptr);
    // The seeker's fields start out null, so the check above would pass even if it had never
    // looked. This one proves that its step ran, and after the jump.
    EXPECT_EQ(s->at_new, j);
}

}  // namespace
