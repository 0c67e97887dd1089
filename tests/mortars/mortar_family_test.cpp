// The mortars as enemies: hp 0 keeps them alive, below it they die with their own coin and
// death effect where their art stands; which of them spikes and water take; the
// knocked-out forms and how each gets up.
#include <gtest/gtest.h>

#include "game/enemies/enemy.h"
#include "game/enemies/mortars/obj_bong.h"
#include "game/enemies/mortars/obj_canon_fire.h"
#include "game/level/trap_spine.h"
#include "mortars/mortar_room.h"

using enemy_test::Tally;
using enemy_test::World;
using namespace mortar_test;

namespace {

// Spikes on the floor in columns 3 and 4, a pool in columns 9 and 10.
const std::vector<std::string> yard{
    "#..............#",  "#..............#", "#..............#", "#..............#",
    "#..^^...........#", "#########~~#####", "################",
};

// What one death should leave behind. The dx and dy fields are offsets from the enemy's origin,
// and effect_depth is added to the enemy's own depth. An enemy at depth 5 with effect_depth -1
// should therefore leave its effect at depth 4.
struct Remains {
    const char* coin;
    double coin_dx;
    const char* effect;
    double effect_dx, effect_dy;
    int effect_depth;  // from the enemy's
};
const Remains walking{"obj_coin1", 0, "obj_dog_die_effect", 0, 0, -1};
// This art is drawn to the right of its origin, so the coin and effect are expected 8 and 7 px
// right of the origin instead of on it.
const Remains standing{"obj_coin2", 8, "obj_copter_explo", 7, -15, 0};

}  // namespace

TEST(MortarDeath, ZeroHpLivesAndBelowZeroLeavesItsCoinAndEffectWhereItsArtStands) {
    struct Case {
        const char* kind;
        Remains remains;
    };
    const Case cases[] = {
        {"obj_canon_fire", walking},
        {"obj_canon_fire_flip", walking},
        {"obj_bong", standing},
        {"obj_bong_flip", standing},
    };
    for (const Case& c : cases)
        for (double hp : {0.0, -1.0}) {
            SCOPED_TRACE(std::string(c.kind) + " at hp " + std::to_string(hp));
            // Column -1 makes hall() leave out the soldier, so the room has none to take part in
            // the death.
            World w(hall(-1));
            eng::Instance* e = w.spawn(c.kind, 200, hall_floor);
            // A depth other than zero shows that the coin and effect take theirs from the enemy:
            // the coin must be at 5, the effect at 4 or 5.
            e->depth = 5;
            w.settle(*e);
            auto& enemy = dynamic_cast<game::Enemy&>(*e);
            enemy.hp = hp;
            // Position and handle are taken before the step, because at hp -1 the instance is gone
            // after it and e must not be read again.
            const double x = e->x, y = e->y;
            const eng::Handle h = e->handle();
            Tally t(w.game(), {c.remains.coin, c.remains.effect});
            w.step();
            t.look();
            EXPECT_EQ(exists(w, h), hp == 0);
            EXPECT_EQ(t.made(c.remains.coin), hp == 0 ? 0 : 1);
            EXPECT_EQ(t.made(c.remains.effect), hp == 0 ? 0 : 1);
            // At hp 0 the counts above have already shown that nothing was made, so there is no
            // coin or effect to look up.
            if (hp == 0) continue;
            eng::Instance* coin = w.one(c.remains.coin);
            ASSERT_NE(coin, nullptr);
            EXPECT_NEAR(coin->x, x + c.remains.coin_dx, 0.5);
            EXPECT_NEAR(coin->y, y - 10, 3);
            EXPECT_EQ(coin->depth, 5);
            eng::Instance* fx = w.one(c.remains.effect);
            ASSERT_NE(fx, nullptr);
            EXPECT_NEAR(fx->x, x + c.remains.effect_dx, 0.5);
            EXPECT_NEAR(fx->y, y + c.remains.effect_dy, 0.5);
            EXPECT_EQ(fx->depth, 5 + c.remains.effect_depth);
        }
}

TEST(MortarDeath, SpikesTakeTheWalkingMortarsWaterEveryoneButTheStationaryMortar) {
    enum class Where { spike, water };
    struct Case {
        const char* kind;
        Where where;
        bool gone;
        int coins, effects, splashes;
    };
    // A walking mortar on spikes leaves one coin and one effect, but in water only a splash. The
    // stationary mortar survives both, while its knocked-out form survives spikes and is lost to
    // water.
    const Case cases[] = {
        {"obj_canon_fire", Where::spike, true, 1, 1, 0},
        {"obj_canon_fire", Where::water, true, 0, 0, 1},
        {"obj_canon_fire_flip", Where::spike, true, 1, 1, 0},
        {"obj_canon_fire_flip", Where::water, true, 0, 0, 1},
        {"obj_bong", Where::spike, false, 0, 0, 0},
        {"obj_bong", Where::water, false, 0, 0, 0},
        {"obj_bong_flip", Where::spike, false, 0, 0, 0},
        {"obj_bong_flip", Where::water, true, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.where == Where::spike ? " on spikes" : " in water"));
        World w(yard);
        // This is a prefix test, so it covers obj_bong_flip as well. Both kinds are spawned 7 px
        // further left: at x = 65 instead of 72 for spikes, and 153 instead of 160 for water.
        const bool art_aside = std::string(c.kind).rfind("obj_bong", 0) == 0;
        // Art drawn right of its origin stands it that much further left.
        const double x = (c.where == Where::spike ? 64 + 8 : 144 + 16) - (art_aside ? 7 : 0);
        // Spikes fill the tile row ending at y = 80, so that spawn stands on the floor among them.
        // The pool's surface is also at y = 80, so a spawn at 70 starts 10 px above it and has to
        // drop in.
        eng::Instance* e = w.spawn(c.kind, x, c.where == Where::spike ? 80 : 70);
        // With hp this high, a mortar that goes missing was taken by the spikes or the water and
        // did not start out below zero.
        dynamic_cast<game::Enemy&>(*e).hp = 100;
        // A walking mortar would otherwise leave the two-tile hazard. The cast gives null for
        // other kinds, which are left as they are.
        if (auto* m = dynamic_cast<obj_canon_fire*>(e)) m->speed = 0;
        const eng::Handle h = e->handle();
        Tally t(w.game(), {"obj_coin1", "obj_coin2", "obj_dog_die_effect", "obj_copter_explo",
                           "watter_blast_effect"});
        bool touched_spike = false;
        for (int i = 0; i < 60 && exists(w, h); ++i) {
            // Contact is tested before the step, while the loop condition still vouches for e; the
            // step itself may remove it.
            touched_spike = touched_spike || e->place_meeting<trap_spine>(e->x, e->y);
            w.step();
            t.look();
        }
        if (c.where == Where::spike) {
            // Without this, a mortar that merely missed the spikes would pass as one that survives
            // them.
            EXPECT_TRUE(touched_spike);
        }
        EXPECT_EQ(!exists(w, h), c.gone);
        // The two coin kinds are summed because only the number matters here; the test above pins
        // which kind each mortar leaves.
        EXPECT_EQ(t.made("obj_coin1") + t.made("obj_coin2"), c.coins);
        EXPECT_EQ(t.made("obj_dog_die_effect") + t.made("obj_copter_explo"), c.effects);
        EXPECT_EQ(t.made("watter_blast_effect"), c.splashes);
    }
}

TEST(MortarKnockOut, AStompedMortarLiesOutWithItsHpAndGetsUpAsItWasMade) {
    struct Case {
        const char* kind;
        const char* form;
        double facing;
    };
    // The walking mortar is turned left before the stomp and its form must keep that facing. The
    // stationary one is never turned, so its form faces right.
    const Case cases[] = {
        {"obj_canon_fire", "obj_canon_fire_flip", -1},
        {"obj_bong", "obj_bong_flip", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        World w(hall(-1));
        auto* live = static_cast<obj_dog*>(w.spawn(c.kind, 200, hall_floor));
        w.settle(*live);
        // The odd values 77 and 4 can be followed from the mortar to its form and back again.
        live->hp = 77;
        live->depth = 4;
        if (auto* m = dynamic_cast<obj_canon_fire*>(live)) {
            // Walking left and mirrored differs from how it is made, so the checks at the end can
            // tell a fresh start from a state carried through the knock-out.
            m->speed = -obj_canon_fire::walk_speed;
            m->image_xscale = -1;
        }
        // Setting flip stands in for the stomp. The next step swaps the mortar for its form, after
        // which live must not be used.
        live->flip = 1;
        w.step();
        ASSERT_EQ(w.count(c.kind), 0);
        auto* form = dynamic_cast<game::Enemy*>(w.one(c.form));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->hp, 77);
        EXPECT_EQ(form->depth, 4);
        EXPECT_EQ(form->image_xscale, c.facing);
        Tally t(w.game(), {c.kind});
        int up_at = -1;
        // The stomp's own step is not counted, so i = 1 is the first step after it. If nothing
        // gets up within 200 steps, up_at stays -1 and the check below fails.
        for (int i = 1; i <= 200 && up_at < 0; ++i) {
            w.step();
            t.look();
            if (t.made(c.kind)) up_at = i;
        }
        EXPECT_EQ(up_at, 150) << "150 steps after the stomp";
        auto* again = dynamic_cast<obj_dog*>(w.one(c.kind));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->hp, 77);
        EXPECT_EQ(again->depth, 4);
        w.step();
        EXPECT_EQ(again->image_xscale, 1) << "it gets up as it was made";
        // Only hp and depth outlast the knock-out: the walking mortar went down heading left, yet
        // gets up heading right at walk_speed and ready to fire.
        if (auto* m = dynamic_cast<obj_canon_fire*>(again)) {
            EXPECT_DOUBLE_EQ(m->speed, obj_canon_fire::walk_speed);
            EXPECT_EQ(m->mode(), obj_canon_fire::Mode::ready);
        }
    }
}

TEST(MortarKnockOut, AStationaryMortarsFormMadeOnItsOwnHasAHundredHp) {
    World w(hall(-1));
    // Spawned directly, the form has no mortar to take hp from, so the 100 is its own starting
    // value, unlike the 77 carried over above.
    auto* form = dynamic_cast<game::Enemy*>(w.spawn("obj_bong_flip", 200, hall_floor));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->hp, 100);
}
