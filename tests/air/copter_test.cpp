// The copters: where the aim puts the bomb (ahead of a walking soldier, over a standing
// one, unchanged by a jump without a key, never over water, nobody above or out of
// reach), the drop and the rest after it, the turn at a wall, the knock-out with the
// higher copter's halving, death, and the rotor that drones while it is in view.
#include <gtest/gtest.h>

#include <cmath>

#include "air/air_room.h"
#include "engine/input/keycodes.h"
#include "game/enemies/air/copter.h"
#include "game/globals.h"
#include "game/player/char_.h"

using air_test::copter_at;
using air_test::place;
using air_test::still_soldier_at;
using air_test::still_world;
using enemy_test::Tally;
using enemy_test::World;

namespace {

// An open hall, the floor's top at y = 112; the soldier stands at x = 200.
const std::vector<std::string> hall{
    "#..............................#", "#..............................#",
    "#..............................#", "#..............................#",
    "#..............................#", "#..............................#",
    "#...........P..................#", "################################",
};
// Seven rows of 16 px lie above the floor row: 7 * 16 = 112.
constexpr double floor_y = 112;
// The same hall with nobody in it.
const std::vector<std::string> sky{
    "#..............................#", "#..............................#",
    "#..............................#", "#..............................#",
    "#..............................#", "#..............................#",
    "#..............................#", "################################",
};

// What differs between the two kinds: lead is how many px ahead of a walking soldier the spot
// lies, rest is how many steps pass after a drop before the copter looks for him again.
struct Variant {
    const char* kind;
    double lead;
    int rest;
};
const Variant variants[] = {
    {"obj_copter", 48, 100},
    {"obj_copter_higher_4_x16", 64, 60},
};

// The room must hold a soldier, as the result is used without a check; the tests that call this
// let him arrive first.
char_& soldier(World& w) {
    return *w.game().first<char_>();
}

void press(World& w, int key, bool down) {
    using T = eng::InputEvent::Type;
    // The event is only queued here, so a step has to follow before it can show. No test in this
    // file sends a key up, so a pressed key stays held.
    w.game().input().queue(eng::InputEvent{down ? T::key_down : T::key_up, key});
}

}  // namespace

TEST(CopterAim, ItMakesForASpotAheadOfTheWayHeWalksOrOverHimWhenHeStands) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        double ahead;  // times the lead
    };
    // With the soldier at x = 210 and walking right, the spot is 210 + 48 = 258 for the first
    // copter and 210 + 64 = 274 for the higher one; walking left it is 162 and 146.
    const Case cases[] = {
        {"walking right", {eng::key::d}, 1},
        {"walking left", {eng::key::a}, -1},
        {"both keys: left wins", {eng::key::a, eng::key::d}, -1},
        {"standing still", {}, 0},
    };
    for (const Variant& v : variants) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(v.kind) + ": " + c.name);
            World w(hall);
            w.arrive();
            for (int k : c.keys) press(w, k, true);
            // He gets ten steps with the keys down before the copter exists, so he is already
            // walking when it first aims.
            w.step(10);
            char_& p = soldier(w);
            obj_copter& cop = copter_at(w, v.kind, p.x - 100, 50);
            // Read before the step, because the expected spot is measured from where he stood
            // before he moved on in it.
            const double px = p.x;
            w.step();
            EXPECT_NEAR(cop.xset, px + c.ahead * v.lead, 1e-6);
            EXPECT_EQ(cop.speed, 2) << "it speeds up";
        }
    }
}

TEST(CopterAim, AJumpWithoutAMovementKeyLeavesItsSpotAsItWas) {
    struct Case {
        const char* name;
        bool jumping;
        bool right_key;
        double ahead;  // the spot after the aim: times the lead from him; nan: unchanged
    };
    // The jump alone must leave the spot untouched, while a jump with a movement key must aim
    // ahead as on the ground. This separates being in the air from having no key down.
    const Case cases[] = {
        {"standing", false, false, 0},
        {"in the air, no key", true, false, NAN},
        {"in the air, walking right", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(hall);
        w.arrive();
        if (c.right_key) press(w, eng::key::d, true);
        if (c.jumping) press(w, eng::key::k, true);
        w.step(6);
        char_& p = soldier(w);
        if (c.jumping) {
            // Y grows downwards, so a y under 112 - 8 = 104 means that his feet are more than 8 px
            // up. Without this check the jump cases could pass or fail for a soldier still on the
            // floor.
            ASSERT_LT(p.y, floor_y - 8) << "he is off the ground";
        }
        obj_copter& cop = copter_at(w, "obj_copter", p.x - 100, 40);
        // He is near x = 200, so a fresh aim would give about 152, 200 or 248; 300 is none of
        // these, and any write to the spot shows.
        constexpr double earlier = 300;
        cop.xset = earlier;
        const double px = p.x;
        w.step();
        // NAN is not equal to anything, itself included, so the unchanged case has to be picked
        // with isnan and not with a comparison.
        if (std::isnan(c.ahead))
            EXPECT_EQ(cop.xset, earlier);
        else
            EXPECT_NEAR(cop.xset, px + c.ahead * 48, 1e-6);
    }
}

TEST(CopterAim, NobodyAboveItBeyondItsReachOrDeadIsTargeted) {
    struct Case {
        const char* name;
        const char* kind;
        double dx, feet_below;  // the soldier from the copter
        bool dead;
        bool found;
    };
    // The pairs close in on the limits of the search: its side reach lies between 120 and 140 px,
    // and a depth of 100 px is too far for the first copter but not for the higher one.
    const Case cases[] = {
        {"below it", "obj_copter", 0, 40, false, true},
        {"120 px aside", "obj_copter", 120, 40, false, true},
        {"140 px aside", "obj_copter", -140, 40, false, false},
        {"above it", "obj_copter", 0, -2, false, false},
        {"deeper than its search", "obj_copter", 0, 100, false, false},
        {"as deep for the higher copter", "obj_copter_higher_4_x16", 0, 100, false, true},
        {"dead, waiting outside the room", "obj_copter", 0, 40, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w =
            still_world({"#..............................#", "#..............................#",
                         "#..............................#", "#..............................#",
                         "#..............................#", "#..............................#",
                         "#..............................#", "#..............................#",
                         "################################"});
        // Near the left side, so its search box reaches past the room's edge.
        const double cx = c.dead ? 20 : 200, cy = 20;
        auto& p = still_soldier_at(w, cx + c.dx, cy + c.feet_below);
        if (c.dead) {
            p.hp = 0;
            // At x = -99 he is 119 px from the copter at 20, inside the 120 px that the second
            // case shows to be in reach. Only his being dead can keep him from being chosen.
            place(p, -99, p.y);
        }
        obj_copter& cop = copter_at(w, c.kind, cx, cy);
        w.step();
        // The still soldier has no movement, so the spot is his own x without a lead.
        EXPECT_EQ(cop.xset, c.found ? p.x : obj_copter::no_target);
        // Two px a step is the pursuit and one the plain flight; the sign is only the direction,
        // which does not matter here.
        EXPECT_EQ(std::abs(cop.speed), c.found ? 2 : 1);
    }
}

TEST(CopterAim, ASpotWithWater48To96PxBelowItIsRefused) {
    // A pool from x 176 to 272, its surface at y = 98.
    const std::vector<std::string> pool{
        "#..............................#", "#..............................#",
        "#..............................#", "#..............................#",
        "#..............................#", "#..............................#",
        "#..........~~~~~~..............#", "################################",
    };
    struct Case {
        const char* name;
        double copter_y;
        double soldier_x;
        bool kept;
    };
    // The surface is at y = 98: from y = 30 it is 98 - 30 = 68 px down, within 48 to 96, and from
    // y = -4 it is 102 px down, just too deep to count. The last case moves the spot off the pool
    // at the same height as the first.
    const Case cases[] = {
        {"water 68 px below", 30, 224, false},
        {"water 102 px below", -4, 224, true},
        {"dry ground below", 30, 380, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w = still_world(pool);
        // His feet are 40 px below the copter in each case, a depth at which the search finds him,
        // so a refusal can only come from the water. He hangs in the air there, which a still
        // soldier can do.
        auto& p = still_soldier_at(w, c.soldier_x, c.copter_y + 40);
        // For the soldier at 224 the copter is at 164, to the left of the pool's edge at 176, so
        // it is the water under the spot that counts and not water under the copter.
        obj_copter& cop = copter_at(w, "obj_copter", c.soldier_x - 60, c.copter_y);
        w.step();
        EXPECT_EQ(cop.xset, c.kept ? p.x : obj_copter::no_target);
    }
}

TEST(CopterDrop, OverHimItHoversLetsABombGoAndRestsBeforeItLooksAgain) {
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.kind);
        World w(hall);
        w.arrive();
        char_& p = soldier(w);
        const double px = p.x;
        obj_copter& cop = copter_at(w, v.kind, px - 100, 50);
        // A depth set by hand, so that the bomb's depth below can be seen to follow from the
        // copter's: 4 + 1 = 5.
        cop.depth = 4;
        // He stands still, so the spot is his own x and the copter has about 100 px to fly at 2 px
        // a step, well within the 200 steps.
        for (int i = 0; i < 200 && !cop.dropping(); ++i) w.step();
        ASSERT_TRUE(cop.dropping());
        EXPECT_LT(std::abs(cop.x - px), obj_copter::drop_within);
        // From the start of the drop until the rest is over, attack stays 1; the loop at the end
        // of this test counts on it.
        EXPECT_EQ(cop.attack, 1);

        const double x = cop.x;
        Tally t(w.game(), {"obj_copter_boom"});
        // The hover should last as long as one play of the drop sheet, so its length is taken from
        // the sprite and follows a change to the art. One step either way is allowed.
        const int drop = air_test::sheet_steps(w, obj_copter::drop_sprite);
        int hovered = 0;
        while (cop.dropping() && hovered < 200) {
            w.step();
            t.look();
            ++hovered;
            // Checked only while it still drops, since on the last step it may already be flying
            // on.
            if (cop.dropping()) {
                EXPECT_NEAR(cop.x, x, 1e-6) << "it hovers";
            }
        }
        EXPECT_NEAR(hovered, drop, 1);
        ASSERT_EQ(t.made("obj_copter_boom"), 1);
        eng::Instance* bomb = w.one("obj_copter_boom");
        EXPECT_NEAR(bomb->x, x, 1e-6);
        EXPECT_GT(bomb->y, cop.y + obj_copter::bomb_below - 1) << "under it";
        EXPECT_EQ(bomb->depth, 5);
        EXPECT_EQ(std::abs(cop.speed), 1);

        // It rests, flying on at 1 px a step and ignoring him, then looks again.
        int rested = 0;
        // The count starts once the hover has ended and includes the step that clears attack, so
        // it must come to exactly 100 steps for the first copter and 60 for the higher one.
        while (cop.attack == 1 && rested < 300) {
            w.step();
            ++rested;
            // On the step that ends the rest it may find him again and speed up, so the spot and
            // speed of a resting copter are checked only before that.
            if (cop.attack == 1) {
                EXPECT_EQ(cop.xset, obj_copter::no_target);
                EXPECT_EQ(std::abs(cop.speed), 1);
            }
        }
        EXPECT_EQ(rested, v.rest);
    }
}

TEST(CopterDrop, AWallInItsPursuitTurnsItAndSlowsItToOnePxAStep) {
    World w = still_world(sky);
    obj_copter& cop = copter_at(w, "obj_copter", 470, 50);
    // The first step runs before the speed and the spot are set by hand, so nothing done in it can
    // overwrite them.
    w.step();
    cop.speed = obj_copter::pursuit_speed;
    // The room is 32 * 16 = 512 px wide and its right wall begins at 496, so the copter can never
    // reach this spot and has to meet the wall.
    cop.xset = 900;  // beyond the wall
    int i = 0;
    while (cop.speed > 0 && i++ < 60) w.step();
    // This also catches a loop that ran out of steps, as the speed would still be above zero. A
    // plain turn would give -2; the wall must slow it as well.
    ASSERT_EQ(cop.speed, -1);
    const double x = cop.x;
    w.step(5);
    EXPECT_NEAR(x - cop.x, 5, 0.01);
}

TEST(CopterKnockOut, ItGetsUpWithItsHpTheHigherOneHalvedAndClimbsBack) {
    struct Case {
        const char* kind;
        const char* form;
        double hp_back;
    };
    // Both start with 100 hp; the higher one comes back with half of it, 50.
    const Case cases[] = {
        {"obj_copter", "obj_copter_flip", 100},
        {"obj_copter_higher_4_x16", "obj_copter_flip_higher", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        World w = still_world(sky);
        obj_copter& cop = copter_at(w, c.kind, 200, 40);
        w.step();
        cop.hp = 100;
        // Setting flip stands in for a hit that knocks it over: on the next step the copter is
        // replaced by its form on its back, and cop must not be used after that.
        cop.flip = 1;
        w.step();
        auto* form = static_cast<obj_copter_flip*>(w.one(c.form));
        ASSERT_NE(form, nullptr);
        // The form carries the cruise height along, so that the copter made from it later knows
        // where to climb back to.
        EXPECT_NEAR(form->yset, 40, 1e-4);
        w.step(3);
        EXPECT_EQ(form->hp, c.hp_back);
        // Long enough for the form to get up and turn into a copter again; form is no longer valid
        // after this.
        w.step(150);
        ASSERT_EQ(w.count(c.form), 0);
        auto* back = static_cast<obj_copter*>(w.one(c.kind));
        ASSERT_NE(back, nullptr);
        // The higher one must still have 50 here: the halving happens once, and a second one on
        // getting up would leave 25.
        EXPECT_EQ(back->hp, c.hp_back);
        // It gets up lower than it flew, so it needs time to climb before its height is checked.
        w.step(100);
        EXPECT_NEAR(back->y, 40, 1e-4) << "back at its cruise height";
        EXPECT_EQ(back->speed, 1);
    }
}

TEST(CopterKnockOut, SpikesKillTheCopterOnItsBackButNotTheHigherOne) {
    const std::vector<std::string> spiked{
        "#..............................#", "#..............................#",
        "#..............................#", "#..............................#",
        "#...........^..................#", "################################",
    };
    // The spikes are at x 192 to 208, right under both forms, which start at x = 200 and fall onto
    // them.
    for (const char* form : {"obj_copter_flip", "obj_copter_flip_higher"}) {
        SCOPED_TRACE(form);
        // Compared as a string, because == on two char pointers would compare addresses and not
        // the names.
        const bool dies = std::string(form) == "obj_copter_flip";
        World w = still_world(spiked);
        // The form is spawned directly, with no copter to hand down its hp, so the test gives it a
        // full 100: the spikes must kill at once and not by wearing it down.
        auto* f = static_cast<game::Enemy*>(w.spawn(form, 200, 40));
        f->hp = 100;
        Tally t(w.game(), {"obj_coin2", "obj_copter_explo"});
        for (int i = 0; i < 100; ++i) {
            w.step();
            t.look();
        }
        // The higher form has to be still on its back at this point, so the run must stay shorter
        // than the time it takes to get up; in the knock-out test it has done so within 153 steps.
        EXPECT_EQ(w.count(form), dies ? 0 : 1);
        EXPECT_EQ(t.made("obj_coin2"), dies ? 1 : 0);
        EXPECT_EQ(t.made("obj_copter_explo"), dies ? 1 : 0);
    }
}

TEST(CopterDeath, ItLeavesATwoCoinAndTheFlyersBurstAtItsOwnDepth) {
    World w = still_world(sky);
    obj_copter& cop = copter_at(w, "obj_copter_higher_4_x16", 200, 40);
    cop.depth = 6;
    w.step();
    // Saved before the deadly step, since cop is gone after it; the burst must appear at exactly
    // this place.
    const double x = cop.x, y = cop.y;
    cop.hp = -1;
    // The tally is set up before the step in which the copter dies, so that the coin and the burst
    // count as new.
    Tally t(w.game(), {"obj_coin2", "obj_copter_explo"});
    w.step();
    t.look();
    EXPECT_EQ(w.count("obj_copter_higher_4_x16"), 0);
    ASSERT_EQ(t.made("obj_coin2"), 1);
    ASSERT_EQ(t.made("obj_copter_explo"), 1);
    eng::Instance* burst = w.one("obj_copter_explo");
    EXPECT_NEAR(burst->x, x, 1e-6);
    EXPECT_NEAR(burst->y, y, 1e-6);
    EXPECT_EQ(burst->depth, 6);
}

TEST(CopterRotor, DronesWhileInViewAndFallsSilentOutOfItOrDead) {
    World w = still_world(sky);
    eng::Audio& audio = w.game().audio();
    obj_copter& cop = copter_at(w, "obj_copter", 100, 40);
    w.step();
    EXPECT_TRUE(audio.is_playing(obj_copter::rotor_sound));
    // Still inside the room, which is 512 px wide, but beyond the right edge of the view.
    place(cop, 480, 40);
    // The cruise height is set to the height it is placed at, so it does not climb or sink while
    // the sound is checked.
    cop.yset = 40;
    w.step(2);
    EXPECT_FALSE(audio.is_playing(obj_copter::rotor_sound)) << "out of view";
    place(cop, 100, 40);
    w.step(2);
    EXPECT_TRUE(audio.is_playing(obj_copter::rotor_sound));
    global.sfx = 0;
    w.step();
    EXPECT_FALSE(audio.is_playing(obj_copter::rotor_sound)) << "sound effects off";
    // The setting is global and outlives this test's world, so it has to be on again for the rest
    // of this test and for the tests after it.
    global.sfx = 1;
    w.step();
    // The rotor must be heard right before the death, or the silence after it would prove nothing.
    ASSERT_TRUE(audio.is_playing(obj_copter::rotor_sound));
    cop.hp = -1;
    w.step();
    EXPECT_EQ(w.count("obj_copter"), 0);
    EXPECT_FALSE(audio.is_playing(obj_copter::rotor_sound)) << "dead";
}

TEST(CopterRoom, PlacedInARoomEachKindHoldsItsHeightAndFliesRight) {
    for (const char* kind : {"obj_copter", "obj_copter_higher_4_x16"}) {
        SCOPED_TRACE(kind);
        World w({"#..............................#", "#..........c...................#",
                 "#..............................#", "#..............................#",
                 "################################"},
                {{'c', kind}});
        auto& cop = *static_cast<obj_copter*>(w.one(kind));
        const double x = cop.x, y = cop.y;
        // No one is there to aim at, so it flies at 1 px a step: ten steps take it 10 px to the
        // right.
        w.step(10);
        EXPECT_NEAR(cop.x - x, 10, 0.01);
        EXPECT_NEAR(cop.y, y, 1e-4);
    }
}

TEST(CopterAim, ATurnMarkerBetweenKeepsItFromTargetingOrPursuing) {
    // A turn marker at x 256..272, y 32..48, on the copters' height.
    const std::vector<std::string> marked{
        "#..............................#", "#..............................#",
        "#...............m..............#", "#..............................#",
        "#..............................#", "#..............................#",
        "################################",
    };
    struct Case {
        const char* name;
        double soldier_x;  // 0: nobody; the copter's spot is then set beyond the marker
        double speed_before, xset_before;
        double speed_after, xset_after;
    };
    // The soldier at 320 is 120 px away and 40 px below, which is in reach, so only the marker can
    // hide him. With its spot at 320 the copter keeps flying left at -2 and does not turn; at 230,
    // short of the marker's edge at 256, it turns to +2.
    const Case cases[] = {
        {"the soldier beyond it", 320, 1, obj_copter::no_target, 1, obj_copter::no_target},
        {"its spot beyond it", 0, -2, 320, -2, 320},
        {"its spot on this side", 0, -2, 230, 2, 230},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w = still_world(marked, {{'m', "jet_stop_block"}});
        if (c.soldier_x != 0) still_soldier_at(w, c.soldier_x, 80);
        obj_copter& cop = copter_at(w, "obj_copter", 200, 40);
        // With 1 the aim runs in the single step below; with 50 it stays out of that step, so the
        // spot set by hand is not replaced and only the pursuit is tested.
        cop.alarm[obj_copter::aim] = c.soldier_x != 0 ? 1 : 50;
        cop.speed = c.speed_before;
        cop.xset = c.xset_before;
        w.step();
        EXPECT_EQ(cop.speed, c.speed_after);
        EXPECT_EQ(cop.xset, c.xset_after);
    }
}
