// The lobbed shells: how far a push carries them, their burst and bang on the ground,
// the soldier state each bursts on together with the one shell damage rule, water, and
// leaving the room.
#include <gtest/gtest.h>

#include "game/enemies/mortars/lobbed_shell.h"
#include "game/enemies/mortars/obj_canon_fire.h"
#include "mortars/mortar_room.h"

using enemy_test::Tally;
using enemy_test::World;
using namespace mortar_test;

namespace {

// Any kind other than obj_canon_fire_bullet gets the second burst, so a third shell kind needs its
// own branch here. The odd spellings are lookup keys and must match the kinds' names letter for
// letter.
const char* burst_of(const std::string& shell) {
    return shell == "obj_canon_fire_bullet" ? "obj_canon_fire_bullet_effect"
                                            : "obj_bong_bullet_effcet";
}

}  // namespace

TEST(LobbedShell, APushLandsItWhereTheMortarsAimCounts) {
    struct Case {
        double push, lands;  // px from where it left, at the mortar's feet
    };
    // Distance grows in proportion to the push: 150 carries 64 px, so 46.875 carries 46.875 * 64 /
    // 150 = 20 px, and a negative push mirrors the throw.
    const Case cases[] = {{150, 64}, {obj_canon_fire::max_push, 112}, {-150, -64}, {46.875, 20}};
    for (const char* kind : {"obj_canon_fire_bullet", "obj_bong_bulet"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + " pushed " + std::to_string(c.push));
            World w(hall(-1));
            // Starting muzzle_height above the floor makes the fall as long as from a real muzzle;
            // a different height would change the time in the air and with it the distance.
            const double x0 = 240, y0 = hall_floor - obj_canon_fire::muzzle_height;
            eng::Instance* maker = w.spawn("obj_dog_die_effect", x0, y0);  // any instance
            maker->depth = 7;
            lobbed_shell* shell = lobbed_shell::throw_from(*maker, kind, x0, y0, c.push);
            ASSERT_NE(shell, nullptr);
            // The shell takes its depth from its maker, one less: 7 gives 6.
            EXPECT_EQ(shell->depth, 6);
            // The handle can still be asked about after the shell is gone; the raw pointer may be
            // read only while exists() holds.
            const eng::Handle h = shell->handle();
            double peak = y0;
            // The step limit turns a shell that never bursts into a failed assertion instead of an
            // endless loop.
            for (int i = 0; i < 200 && exists(w, h); ++i) {
                w.step();
                if (exists(w, h)) peak = std::min(peak, shell->y);
            }
            ASSERT_FALSE(exists(w, h));
            eng::Instance* burst = w.one(burst_of(kind));
            ASSERT_NE(burst, nullptr);
            // The burst stands 1 px to the right of the shell whichever way it flew, so that pixel
            // is taken off before comparing.
            EXPECT_NEAR(burst->x - 1 - x0, c.lands, 4);
            EXPECT_GT(burst->y, hall_floor - 6) << "on the ground";
            // y grows downwards, so the peak is the smallest y seen and must lie more than 40 px
            // above the start.
            EXPECT_LT(peak, y0 - 40) << "lobbed high, not skimming";
        }
}

TEST(LobbedShell, BurstsOnTheGroundWithItsOwnBurstAndABang) {
    for (const char* kind : {"obj_canon_fire_bullet", "obj_bong_bulet"}) {
        SCOPED_TRACE(kind);
        World w(hall(-1));
        eng::Instance* shell = w.spawn(kind, 100, 80);
        const eng::Handle h = shell->handle();
        double last_x = 0, last_y = 0;
        for (int i = 0; i < 100 && exists(w, h); ++i) {
            // Noted before the step, because the shell can no longer be read after the step that
            // bursts it. The burst is expected at this position, 1 px to the right.
            last_x = shell->x;
            last_y = shell->y;
            w.step();
        }
        ASSERT_FALSE(exists(w, h));
        eng::Instance* burst = w.one(burst_of(kind));
        ASSERT_NE(burst, nullptr);
        EXPECT_NEAR(burst->x, last_x + 1, 0.01);
        EXPECT_NEAR(burst->y, last_y, 0.01);
        EXPECT_EQ(burst->depth, lobbed_shell::burst_depth);
        EXPECT_EQ(burst->image_xscale, 1);
        // Comparing the whole list fails on a second bang as well as on a missing one.
        EXPECT_EQ(plays(w, "s_obj_bullet_explo"), std::vector<int>{50});
    }
}

TEST(LobbedShell, EachBurstsOnItsOwnStateOfTheSoldierAndHurtsHimOnlyWhileHeCanBeHurt) {
    struct Case {
        const char* kind;
        bool vulnerable;
        int hearts_after;
        bool bursts_on_him;
        // Read only in the vulnerable cases; without a wound there is no step to compare with.
        bool same_step;  // it bursts in the step it hurts him
    };
    const Case cases[] = {
        // Hurt first, so it finds him hurt and bursts the step after.
        {"obj_canon_fire_bullet", true, 2, true, false},
        {"obj_canon_fire_bullet", false, 3, true, true},
        {"obj_bong_bulet", true, 2, true, true},
        // Through him to the ground.
        {"obj_bong_bulet", false, 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) +
                     (c.vulnerable ? " on a vulnerable soldier" : " on a hurt soldier"));
        World w(hall(4));
        w.arrive();
        char_& p = soldier(w);
        p.hp = p.hpmax = 3;
        if (!c.vulnerable) p.hit = 1;
        eng::Instance* shell = w.spawn(c.kind, p.x, p.y - 40);
        const eng::Handle h = shell->handle();
        int hurt_at = -1, gone_at = -1;
        for (int i = 0; i < 100 && gone_at < 0; ++i) {
            // Set again before each step, so the hurt state cannot run out before the shell
            // reaches him.
            if (!c.vulnerable) p.hit = 1;
            w.step();
            if (hurt_at < 0 && p.hp < 3) hurt_at = i;
            if (!exists(w, h)) gone_at = i;
        }
        EXPECT_EQ(p.hp, c.hearts_after);
        ASSERT_GE(gone_at, 0);
        if (c.vulnerable) {
            // Both are loop indices: a wound in step 20 and a burst in step 21 give 1, the same
            // step gives 0.
            EXPECT_EQ(gone_at - hurt_at, c.same_step ? 0 : 1);
        }
        eng::Instance* burst = w.one(burst_of(c.kind));
        ASSERT_NE(burst, nullptr);
        // A burst more than 8 px above the floor counts as one on the soldier; a lower one came
        // from the ground.
        EXPECT_EQ(burst->y < hall_floor - 8, c.bursts_on_him) << "burst at y " << burst->y;
        // Only a burst on the ground bangs; one on the soldier is silent.
        EXPECT_EQ(plays(w, "s_obj_bullet_explo").size(), c.bursts_on_him ? 0 : 1);
    }
}

TEST(LobbedShell, WaterTakesItWithASplashAndNoBurst) {
    // The water spans columns 6 to 9, x 96 to 160, and the shell drops at x 120. Solid ground lies
    // below, so a shell that ignored the water would burst there and be counted.
    const std::vector<std::string> pool{
        "#..............#", "#..............#", "#..............#",
        "#..............#", "######~~~~######", "################",
    };
    for (const char* kind : {"obj_canon_fire_bullet", "obj_bong_bulet"}) {
        SCOPED_TRACE(kind);
        World w(pool);
        eng::Instance* shell = w.spawn(kind, 7 * 16 + 8, 40);
        const eng::Handle h = shell->handle();
        Tally t(w.game(), {"watter_blast_effect", burst_of(kind)});
        for (int i = 0; i < 100 && exists(w, h); ++i) {
            w.step();
            // Looking after each step lets the tally see an effect that is gone again before the
            // loop ends.
            t.look();
        }
        EXPECT_FALSE(exists(w, h));
        EXPECT_EQ(t.made("watter_blast_effect"), 1);
        EXPECT_EQ(t.made(burst_of(kind)), 0);
        EXPECT_EQ(plays(w, "s_obj_bullet_explo").size(), 0);
    }
}

TEST(LobbedShell, GoesOnceOutOfTheRoomAtASideButComesBackDownFromAbove) {
    struct Case {
        const char* name;
        double x, y, push, lift;
        bool comes_back;
    };
    // A floor 256 px wide with open sides.
    const std::vector<std::string> open{
        "................", "................", "................",
        "................", "................", "################",
    };
    // The side cases mirror each other: both start 24 px from their edge of the 256 px room. A
    // negative lift throws upwards.
    const Case cases[] = {
        {"over the left side", 24, 60, -900, -600, false},
        {"over the right side", 232, 60, 900, -600, false},
        {"up over the top", 128, 20, 0, -1500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(open);
        eng::Instance* shell = w.spawn("obj_canon_fire_bullet", c.x, c.y);
        shell->body->apply_force(c.x, c.y, c.push, c.lift);
        const eng::Handle h = shell->handle();
        Tally t(w.game(), {"obj_canon_fire_bullet_effect"});
        bool was_above = false;
        for (int i = 0; i < 300 && exists(w, h); ++i) {
            w.step();
            t.look();
            // Above means wholly out of view, with even the bottom edge over the room's top at y
            // 0.
            if (exists(w, h) && shell->bbox().bottom < 0) was_above = true;
        }
        EXPECT_FALSE(exists(w, h));
        // This also requires that the side throws never rise over the top, so leaving by the side
        // alone is what removes them.
        EXPECT_EQ(was_above, c.comes_back);
        EXPECT_EQ(t.made("obj_canon_fire_bullet_effect"), c.comes_back ? 1 : 0)
            << "back down, it bursts on the floor";
    }
}
