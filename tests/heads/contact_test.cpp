// The soldier meeting the heads and the nup: any touch of a spiked head hurts a
// vulnerable soldier, an invulnerable landing only marks it and leaves it harmless,
// and the nup is knocked out and gets up again.
#include <gtest/gtest.h>

#include "game/enemies/heads/obj_nup.h"
#include "game/enemies/heads/spine_heads.h"
#include "heads/heads_room.h"

using namespace heads_test;

namespace {

const std::vector<std::string> floor_room{
    "#..............................#", "#..............................#",
    "#..............................#", "#..............................#",
    "#..........P...................#", "################################",
};
// The floor is the sixth row of the room, so its top lies at 5 * 16 = 80.
constexpr double floor_y = 80;

// The cast is unchecked: pass only instances of kinds built on obj_dog.
double flip_of(eng::Instance* i) {
    return static_cast<obj_dog*>(i)->flip;
}

}  // namespace

TEST(HeadContact, LandingOnThemByWhetherHeIsVulnerable) {
    struct Case {
        const char* name;
        const char* kind;
        bool invulnerable;
        bool hurts;
        bool marked;  // its flip set
    };
    const Case cases[] = {
        {"a spiked head", "obj_spine_head", false, true, false},
        {"a leaping head", "obj_spine_head_jump", false, true, false},
        {"a spiked head, while he blinks", "obj_spine_head", true, false, true},
        {"a nup", "obj_nup", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(floor_room);
        char_& p = ready_soldier(w);
        if (c.invulnerable) p.hit = 1;
        // He is dropped before the enemy appears, so that he is already moving down when they
        // touch and the contact is a landing.
        drop_soldier(w, p);
        ASSERT_GT(p.body->vy(), 0);
        eng::Instance* e = w.spawn(c.kind, p.x, 20);
        // The enemy's top sits two rows above his last pixel row, so his feet reach three rows
        // into it.
        put(*e, p.bbox().left + 1, last_row(p) - 2);
        // Taken before the step, because a knocked-out nup is removed during it and its pointer
        // may no longer be used.
        const eng::Handle h = e->handle();
        w.step();
        EXPECT_EQ(p.hp, c.hurts ? 2 : 3);
        // A hit of 1 comes either from being hurt now or from the blinking set up above, so only
        // the nup leaves it at 0.
        EXPECT_EQ(p.hit, c.hurts || c.invulnerable ? 1 : 0);
        const bool is_nup = std::string(c.kind) == "obj_nup";
        EXPECT_EQ(w.count("obj_nup_flip"), is_nup ? 1 : 0);
        // The nup has been replaced by its lying form, so e must not be touched from here on.
        if (is_nup) continue;
        ASSERT_TRUE(exists(w, h));  // spiked heads are never knocked out
        EXPECT_EQ(flip_of(e), c.marked ? 1 : 0);
        if (!c.marked) continue;
        w.step();
        EXPECT_LT(p.body->vy(), 0);  // he bounced off it
        // Marked, it walks on as before and is never knocked out.
        const double x = e->x;
        // It walks left at one pixel a step, so 30 steps move it 30 px.
        w.step(30);
        ASSERT_TRUE(exists(w, h));
        EXPECT_EQ(flip_of(e), 1);
        EXPECT_NEAR(e->x, x - 30, 1);
    }
}

TEST(HeadContact, AMarkedSpikedHeadNeverHurtsAgain) {
    // Flip 0 is the control run: the same touch has to cost a heart there, or the unharmed run
    // would prove nothing.
    for (double flip : {0.0, 1.0}) {
        SCOPED_TRACE(testing::Message() << "flip " << flip);
        World w(floor_room);
        char_& p = ready_soldier(w);
        auto* head = static_cast<obj_dog*>(w.spawn("obj_spine_head", p.x, floor_y));
        head->flip = flip;
        // Walking into him from his right.
        put(*head, p.bbox().right - 3, p.bbox().bottom - head->bbox().bottom + head->bbox().top);
        // The head starts 3 px inside his right edge with its bottom level with his, so they touch
        // from the first step.
        w.step(3);
        EXPECT_EQ(p.hp, flip == 0 ? 2 : 3);
        EXPECT_EQ(p.hit, flip == 0 ? 1 : 0);
    }
}

TEST(NupKnockOut, GetsUpAfter150StepsWithItsHpWalkingLeft) {
    World w(floor_room);
    auto* nup = static_cast<obj_nup*>(w.spawn("obj_nup", 300, floor_y));
    w.settle(*nup);
    nup->speed = 0.7;  // walking right, so facing right
    // The hp of 77 and depth of 7 are picked to stand out, so finding them on the lying form and
    // on the new nup shows they were handed over.
    nup->hp = 77;
    nup->depth = 7;
    w.step();
    const double x = nup->x;
    // Setting flip by hand stands in for a landing, which marks the nup the same way.
    nup->flip = 1;
    w.step();
    EXPECT_EQ(w.count("obj_nup"), 0);
    auto* form = w.game().first<obj_nup_flip>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(sprite_is(*form, "spr_nup_flip"));
    EXPECT_EQ(form->image_xscale, 1);
    EXPECT_DOUBLE_EQ(form->hp, 77);
    EXPECT_EQ(form->depth, 7);
    const eng::Handle lying = form->handle();
    w.step(10);
    EXPECT_LT(form->y, floor_y - 5);  // the pop
    // 10 + 138 = 148 steps, so it still lies here, and the 2 steps below reach 150.
    w.step(138);
    ASSERT_TRUE(exists(w, lying));
    EXPECT_NEAR(form->x, x, 1.5);
    w.step(2);
    EXPECT_FALSE(exists(w, lying));
    auto* back = w.game().first<obj_nup>();
    ASSERT_NE(back, nullptr);
    EXPECT_DOUBLE_EQ(back->hp, 77);
    EXPECT_DOUBLE_EQ(back->speed, -0.7);
    EXPECT_EQ(back->depth, 7);
    w.step(10);
    EXPECT_EQ(back->image_xscale, -1);
    // Ten steps at 0.7 cover 7 px, enough to pass the 5 px mark even after a drift of 1.5 while
    // lying.
    EXPECT_LT(back->x, x - 5);
}

TEST(NupKnockOut, OneOutOfHpWhenLandedOnDiesInsteadOfGoingDown) {
    struct Case {
        double hp;
        bool dies;
    };
    // The border is below zero: at exactly 0 the nup still goes down and can get up again.
    for (Case c : {Case{-1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.hp);
        World w(floor_room);
        auto* nup = static_cast<obj_nup*>(w.spawn("obj_nup", 300, floor_y));
        w.settle(*nup);
        nup->hp = c.hp;
        nup->flip = 1;
        // The tally is set up before the step, so that it sees what that step creates.
        Tally t(w.game(), {"obj_coin1", "obj_dog_die_effect", "obj_nup_flip"});
        w.step();
        t.look();
        EXPECT_EQ(w.count("obj_nup"), 0);
        EXPECT_EQ(t.made("obj_nup_flip"), c.dies ? 0 : 1);
        EXPECT_EQ(t.made("obj_coin1"), c.dies ? 1 : 0);
        EXPECT_EQ(t.made("obj_dog_die_effect"), c.dies ? 1 : 0);
    }
}
