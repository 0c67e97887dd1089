// The trap shell: it falls and bursts on ground (heard only inside the view), costs a
// soldier who can be hurt a heart and bursts on him once he is hurt, is lost in water,
// and kills the first enemy it meets, who dies by its own rule in its own step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/enemy_room.h"
#include "game/enemies/cannons/obj_canon_trap_bullet.h"
#include "game/enemies/enemi_flip_parent.h"
#include "game/enemies/enemy.h"
#include "game/globals.h"
#include "game/player/char_.h"

using enemy_test::Tally;
using enemy_test::World;

namespace {

const std::vector<std::string> hall{
    "#..................#", "#..................#", "#..................#",
    "#..................#", "#..................#", "####################",
};

bool exists(World& w, eng::Handle h) {
    return w.game().get(h) != nullptr;
}

// A play at a priority other than 50 adds 1000, so it cannot pass for the 0 or 1 that the tests
// expect.
int explo_sounds(World& w) {
    int n = 0;
    for (const eng::SoundCall& c : w.game().audio().calls())
        if (c.name == "s_obj_bullet_explo") n += c.priority == 50 ? 1 : 1000;
    return n;
}

// Whatever speed the shell was made with is replaced: it starts with the given roll and no
// vertical speed, so the fall is its own.
eng::Instance* drop_shell(World& w, double x, double y, double roll) {
    eng::Instance* s = w.spawn("obj_canon_trap_bullet", x, y);
    s->body->set_velocity(roll, 0);
    return s;
}

/** Steps until it is gone; where it was in its last step. */
std::pair<double, double> run_out(World& w, eng::Instance& s, int steps) {
    const eng::Handle h = s.handle();
    double x = s.x, y = s.y;
    for (int i = 0; i < steps && exists(w, h); ++i) {
        // Taken before the step that may destroy the shell, so the result is one step behind where
        // it ended. A shell that outlives the steps fails the test below, and callers need not
        // check for it.
        x = s.x;
        y = s.y;
        w.step();
    }
    EXPECT_FALSE(exists(w, h));
    return {x, y};
}

}  // namespace

TEST(TrapShell, FallsRollingAndBurstsOnTheFloorHeardOnlyInsideTheView) {
    struct Case {
        const char* name;
        double view_x;
        bool sfx;
        int sounds;
    };
    const Case cases[] = {
        {"inside the view", 0, true, 1},
        {"the view elsewhere", 200, true, 0},
        {"sound off", 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(hall);
        global.sfx = c.sfx ? 1 : 0;
        // At 200 the view begins to the right of the shell, which starts at 100 and rolls left, so
        // it bursts outside. The burst itself is expected in each case; only the sound depends on
        // the view and on `sfx`.
        w.game().view().x = c.view_x;
        eng::Instance* s = drop_shell(w, 100, 20, -1);
        Tally t(w.game(), {"obj_canon_fire_bullet_effect"});
        const auto [x, y] = run_out(w, *s, 120);
        t.look();
        EXPECT_LT(x, 100 - 5) << "it rolled the way it left";
        EXPECT_GT(y, 70);
        ASSERT_EQ(t.made("obj_canon_fire_bullet_effect"), 1);
        eng::Instance* fx = w.one("obj_canon_fire_bullet_effect");
        EXPECT_NEAR(fx->x, x + 1, 4) << "where it met the floor";
        EXPECT_EQ(fx->depth, obj_canon_trap_bullet::burst_depth);
        EXPECT_EQ(fx->image_xscale, 1);
        EXPECT_EQ(explo_sounds(w), c.sounds);
    }
}

TEST(TrapShell, CostsASoldierWhoCanBeHurtAHeartAndBurstsOnlyOnOneAlreadyHurt) {
    struct Case {
        const char* name;
        bool vulnerable;
        int hearts_lost;
    };
    const Case cases[] = {{"vulnerable", true, 1}, {"blinking", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w({"#..................#", "#..................#", "#..................#",
                 "#..................#", "#.........P........#", "####################"});
        w.arrive();
        char_& p = *w.game().first<char_>();
        w.step(30);
        p.hp = p.hpmax = 3;
        if (!c.vulnerable) {
            p.hit = 1;
            // Longer than the 60 steps of the loop, so he cannot become vulnerable before the
            // shell arrives.
            p.alarm[char_::invulnerable] = 200;
        }
        eng::Instance* s = drop_shell(w, p.x, p.bbox().top - 10, 0);
        const eng::Handle h = s->handle();
        Tally t(w.game(), {"obj_canon_fire_bullet_effect"});
        // Two separate steps, to tell their order. A vulnerable soldier loses his heart in step i
        // and the shell bursts in step i + 1, when he is already hurt. A blinking one counts as
        // hurt from the start, so the shell bursts on him and costs nothing.
        int hurt_at = -1, gone_at = -1;
        for (int i = 0; i < 60 && gone_at < 0; ++i) {
            w.step();
            if (hurt_at < 0 && p.hp < 3) hurt_at = i;
            if (!exists(w, h)) gone_at = i;
        }
        ASSERT_GE(gone_at, 0);
        t.look();
        EXPECT_EQ(t.made("obj_canon_fire_bullet_effect"), 1);
        EXPECT_EQ(p.hp, 3 - c.hearts_lost);
        // Hurting him it passes on, and bursts on him the step after.
        if (c.vulnerable) {
            EXPECT_EQ(gone_at, hurt_at + 1);
        }
        EXPECT_EQ(explo_sounds(w), 0) << "no bang on the soldier";
    }
}

TEST(TrapShell, KillsTheEnemyItMeetsWhichDiesInItsOwnStepWithItsRemains) {
    struct Case {
        const char* victim;
        const char* coin;  // null: none
        const char* effect;
    };
    const Case cases[] = {
        {"obj_dog", "obj_coin1", "obj_dog_die_effect"},
        {"obj_dog_flip", "obj_coin1", "obj_dog_die_effect"},
        {"obj_spring", "obj_coin5", "obj_dog_die_effect"},
        {"wall_canon_bullet_L", nullptr, "obj_bomb_explo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.victim);
        World w(hall);
        // Made first, so the victim steps before the shell does.
        auto* victim = dynamic_cast<game::Enemy*>(w.spawn(c.victim, 160, 80));
        ASSERT_NE(victim, nullptr);
        if (victim->body) victim->body->set_velocity(0, 0);
        // The slow shell does not fall, so it is put in the air at y = 60, in its body as well as
        // in `y` to keep the two in agreement. The other victims are settled first.
        if (std::string(c.victim) == "wall_canon_bullet_L") {
            victim->y = 60;
            victim->body->set_position(victim->x, victim->y);
        } else {
            w.settle(*victim);
        }
        // Far from 0, so that -1 afterwards shows the shell setting the health outright, not
        // taking an amount from it.
        victim->hp = 500;
        // A walking dog would leave the spot the shell is dropped on.
        if (auto* d = dynamic_cast<obj_dog*>(victim)) d->speed = 0;
        const eng::Box vb = victim->bbox();
        eng::Instance* s = drop_shell(w, (vb.left + vb.right) / 2, vb.top - 20, 0);
        const eng::Handle sh = s->handle();
        const eng::Handle vh = victim->handle();
        std::vector<std::string> kinds{c.effect, "obj_canon_fire_bullet_effect"};
        // A null pointer must not be turned into a `std::string`, so the coin is added only where
        // there is one.
        if (c.coin) kinds.push_back(c.coin);
        Tally t(w.game(), kinds);
        for (int i = 0; i < 60 && exists(w, sh); ++i) w.step();
        ASSERT_FALSE(exists(w, sh));
        t.look();
        EXPECT_EQ(t.made("obj_canon_fire_bullet_effect"), 1);
        ASSERT_TRUE(exists(w, vh)) << "it dies in its own step, after the shell's";
        // The victim had its turn before the shell in this step, so it still exists with its
        // health at -1 and has left nothing behind. Its own next step notices the -1, removes it
        // and makes the effect and the coin, once each.
        EXPECT_EQ(victim->hp, -1);
        EXPECT_EQ(t.made(c.effect), 0);
        w.step();
        t.look();
        EXPECT_FALSE(exists(w, vh));
        EXPECT_EQ(t.made(c.effect), 1);
        if (c.coin) {
            EXPECT_EQ(t.made(c.coin), 1);
        }
    }
}

TEST(TrapShell, SpentOnItsFirstVictimALiveOneBeforeAKnockedOutOne) {
    World w(hall);
    auto* dog = dynamic_cast<game::Enemy*>(w.spawn("obj_dog", 160, 80));
    static_cast<obj_dog*>(dog)->speed = 0;
    auto* flat = dynamic_cast<game::Enemy*>(w.spawn("obj_dog_flip", 160, 80));
    w.settle(*flat);
    // Both stand at x = 160, in the way of the same shell. With equal health the outcome is easy
    // to read: -1 marks the one the shell took, 500 the one it left.
    dog->hp = flat->hp = 500;
    eng::Instance* s = drop_shell(w, 160, dog->bbox().top - 20, 0);
    const eng::Handle h = s->handle();
    for (int i = 0; i < 60 && exists(w, h); ++i) w.step();
    ASSERT_FALSE(exists(w, h));
    EXPECT_EQ(dog->hp, -1);
    EXPECT_EQ(flat->hp, 500);
}

TEST(TrapShell, LostInWaterAndGoneOnceOutOfTheRoomAtASide) {
    {
        World w({"#..................#", "#..................#", "#..................#",
                 "#~~~~~~~~~~~~~~~~~~#", "#..................#", "####################"});
        eng::Instance* s = drop_shell(w, 100, 10, 1);
        Tally t(w.game(), {"obj_canon_fire_bullet_effect", "watter_blast_effect"});
        // The water row spans y = 48 to 64 and the floor starts at 80, so the shell meets the
        // water first. A burst effect would mean that it had got through.
        run_out(w, *s, 120);
        t.look();
        EXPECT_EQ(t.made("watter_blast_effect"), 1);
        EXPECT_EQ(t.made("obj_canon_fire_bullet_effect"), 0);
    }
    {
        World w({"....................", "....................", "....................",
                 "....................", "....................", "...................."});
        // The shell starts 4 pixels from the right side of a 320-pixel room and rolls at 1 pixel a
        // step. With no floor it could also drop out at the bottom, y = 96, so the last y is
        // checked to tell the two exits apart.
        eng::Instance* s = drop_shell(w, 316, 10, 1);
        Tally t(w.game(), {"obj_canon_fire_bullet_effect"});
        const auto [x, y] = run_out(w, *s, 60);
        t.look();
        EXPECT_GT(x, 316);
        EXPECT_LT(y, 96) << "it left at the side, not below";
        EXPECT_EQ(t.made("obj_canon_fire_bullet_effect"), 0);
    }
}
