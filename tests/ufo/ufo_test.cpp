// The ufo: its beam's reach, drawing, kills and hurt, the spawners, the leave at a turn
// marker, the knock-out and the climb back, and its hum.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/enemy_room.h"
#include "game/enemies/ufo/obj_ufo.h"
#include "game/enemies/ufo/obj_ufo_flip.h"
#include "game/enemies/ufo/obj_ufo_trap.h"
#include "game/enemies/ufo/obj_ufo_up.h"
#include "game/globals.h"
#include "game/player/char_.h"
#include "platform/null_renderer.h"

using enemy_test::Tally;
using enemy_test::World;

namespace {

// Open sky over a floor whose top is at y = 192, walls at both ends.
std::vector<std::string> sky(int player_col = -1) {
    // Twelve rows of 16 px put the floor row's top at 12 * 16 = 192. A player_col of 0 or more
    // stands the soldier in the row right above the floor; the default leaves him out.
    std::vector<std::string> rows(12, "#..........................#");
    rows.push_back("############################");
    if (player_col >= 0) rows[11][player_col] = 'P';
    return rows;
}
constexpr double floor_y = 192;

// Tests keep handles for whatever may die, because a pointer can't tell that its instance is gone.
bool exists(World& w, eng::Handle h) {
    return w.game().get(h) != nullptr;
}

// The cast is unchecked, so T has to be the class of kind or one of its bases.
template <class T>
T* make(World& w, const char* kind, double x, double y) {
    return static_cast<T*>(w.spawn(kind, x, y));
}

obj_ufo* ufo(World& w, double x, double y) {
    return make<obj_ufo>(w, "obj_ufo", x, y);
}

// Needs a room that holds the soldier, such as sky with a column given: the result is dereferenced
// without a check.
char_& soldier(World& w) {
    return *static_cast<char_*>(w.one("char"));
}

// The position is kept both in the instance and in its physics body, so both are moved together;
// an instance without a body just gets its coordinates.
void place(eng::Instance& i, double x, double y) {
    i.x = x;
    i.y = y;
    if (i.body) i.body->set_position(x, y);
}

/** Steps until an instance of kind appears, at most max steps; it or null. */
eng::Instance* step_until(World& w, const char* kind, int max) {
    // It looks before it steps, so an instance that is already there costs no step; the look after
    // the loop covers the last step.
    for (int i = 0; i < max; ++i) {
        if (eng::Instance* found = w.one(kind)) return found;
        w.step();
    }
    return w.one(kind);
}

plat::NullRenderer& drawn(World& w) {
    return static_cast<plat::NullRenderer&>(w.game().renderer());
}

}  // namespace

// The beam's length counts pieces of 16 px: 40 px down to the ground give 40 / 16 = 2.5. Ten
// pieces reach 160 px, so a floor 168 px below is out of reach and leaves the full 10. At 3 px
// there is still 3 / 16 of a piece, at 2 px none.
TEST(UfoBeam, ReachesTheNearestGroundBelowOrTenPiecesWithNone) {
    // Pieces stand in the column of x = 160 (the block's left edge at 152).
    struct Piece {
        const char* kind;
        double dy;  // its y below the ufo
    };
    struct Case {
        const char* name;
        double height;  // the ufo above the floor
        std::vector<Piece> pieces;
        double leng;
    };
    const Case cases[] = {
        {"no ground within reach", 168, {}, 10},
        {"the floor 16 px below", 16, {}, 1},
        {"the floor 40 px below", 40, {}, 2.5},
        {"the floor 3 px below", 3, {}, 3.0 / 16},
        {"the floor 2 px below", 2, {}, 0},
        {"the floor at the ufo", 0, {}, 0},
        {"a nearer block made after the floor", 96, {{"block", 32}}, 2},
        {"two nearer blocks, the lower made first", 128, {{"block", 64}, {"block", 16}}, 1},
        {"a spring pad on the floor", 64, {{"trap_swing_loxo", 48}}, 3},
        {"a block over the ufo reaching down past it", 96, {{"block", -8}}, 0},
        // The room-edge wall's box spans the room: every shorter search finds it again.
        {"a wall column whose box rises above the ufo", 96, {{"block_cant_go", 48}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(sky());
        const double y = floor_y - c.height;
        // The pieces are made before the ufo, since the beam is measured at its creation. A block
        // from 152 to 168 is centred under x = 160 and is still under the ufo after its one step
        // to the left.
        for (const Piece& p : c.pieces) w.spawn(p.kind, 152, y + p.dy);
        obj_ufo* u = ufo(w, 160, y);
        // Checked before any step: the length must be right from the creation on.
        EXPECT_DOUBLE_EQ(u->leng, c.leng);
        // Measured again at each step: the same ground, one pixel on.
        w.step();
        EXPECT_DOUBLE_EQ(u->leng, c.leng);
        EXPECT_DOUBLE_EQ(u->x, 159);
    }
}

// Flying at y = 80 the ufo has the floor 112 px below, 112 / 16 = 7 pieces, and the block 32 px
// below, 2 pieces. At 1 px a step it goes from 160 to 140, above the block that spans 128 to 144,
// and then to 120, clear of it.
TEST(UfoBeam, FollowsTheGroundAsItFlies) {
    World w(sky());
    // A block under its path, 32 px under it; the floor 112 px under it.
    w.spawn("block", 128, 112);
    obj_ufo* u = ufo(w, 160, 80);
    ASSERT_DOUBLE_EQ(u->leng, 7);
    w.step(20);  // its x is now 140: over the block
    EXPECT_DOUBLE_EQ(u->leng, 2);
    w.step(20);  // past it again
    EXPECT_DOUBLE_EQ(u->leng, 7);
}

// The head sits at the ufo and the end piece 16 px above where the beam stops, with middles every
// 16 px between them. For ground 40 px below that is a middle at 16 and the end at 40 - 16 = 24;
// with no ground the end is at 160 - 16 = 144. At one piece or less just the head is drawn.
TEST(UfoBeam, DrawsAHeadMiddlePiecesAndAnEndBehindTheSaucer) {
    struct Case {
        const char* name;
        double ground;  // a block this far under it; < 0: none within reach
        std::vector<double> middles;
        double end;  // < 0: no end piece
    };
    const Case cases[] = {
        {"no ground", -1, {16, 32, 48, 64, 80, 96, 112, 128}, 144},
        {"ground 40 px below", 40, {16}, 24},
        {"ground 16 px below", 16, {}, -1},
        {"ground at the ufo", 0, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(sky());
        const double y = 24;  // the floor is out of its reach
        if (c.ground >= 0) w.spawn("block", 152, y + c.ground);
        obj_ufo* u = ufo(w, 160, y);
        w.step(6);  // into its second frame
        // Dropping the earlier calls leaves those of a single step, so each piece is counted once.
        drawn(w).clear_calls();
        w.step();
        const std::string frame = ":" + std::to_string(u->frame());
        // On frame 0 a piece that did not animate would look right too, so the check needs a later
        // frame.
        ASSERT_GT(u->frame(), 0);
        std::vector<double> heads, middles, ends;
        bool saucer_last = false;
        for (const auto& call : drawn(w).calls()) {
            // Offsets are taken from the ufo's own y, which makes them comparable with the table.
            const double dy = call.y - u->y;
            if (call.what == "sprite:spr_ufo_light_a" + frame) heads.push_back(dy);
            if (call.what == "sprite:spr_ufo_light_b" + frame) middles.push_back(dy);
            if (call.what == "sprite:spr_ufo_light_c" + frame) ends.push_back(dy);
            // Any beam piece clears the flag and the saucer sets it, so it ends up true only if
            // the saucer was drawn after all the pieces and thus covers them.
            if (call.what.starts_with("sprite:spr_ufo_light")) saucer_last = false;
            if (call.what == "sprite:spr_ufo" + frame) saucer_last = true;
        }
        EXPECT_EQ(heads, std::vector<double>{0});
        EXPECT_EQ(middles, c.middles);
        EXPECT_EQ(ends, c.end < 0 ? std::vector<double>{} : std::vector<double>{c.end});
        EXPECT_TRUE(saucer_last);
    }
}

// Two dogs and two knocked-out forms stand at the same spot under the beam. Each step takes one of
// each kind, the first made going first, and every kill leaves a coin: 2 after one step, 4 after
// two. The dog 60 px aside and the ufo's own hp stay untouched.
TEST(UfoBeam, KillsOneEnemyAndOneKnockedOutFormAStep) {
    World w(sky());
    obj_ufo* u = ufo(w, 160, 80);
    const eng::Handle u_was = u->handle();
    std::vector<eng::Handle> dogs, forms;
    for (int i = 0; i < 2; ++i) {
        dogs.push_back(w.spawn("obj_dog", 160, floor_y)->handle());
        forms.push_back(w.spawn("obj_dog_flip", 160, floor_y)->handle());
    }
    const eng::Handle aside = w.spawn("obj_dog", 220, floor_y)->handle();
    Tally t(w.game(), {"obj_coin1"});

    w.step();
    t.look();
    EXPECT_FALSE(exists(w, dogs[0]));
    EXPECT_FALSE(exists(w, forms[0]));
    EXPECT_TRUE(exists(w, dogs[1]));
    EXPECT_TRUE(exists(w, forms[1]));
    EXPECT_EQ(t.made("obj_coin1"), 2);

    w.step();
    t.look();
    EXPECT_FALSE(exists(w, dogs[1]));
    EXPECT_FALSE(exists(w, forms[1]));
    EXPECT_EQ(t.made("obj_coin1"), 4);
    EXPECT_TRUE(exists(w, aside));
    EXPECT_TRUE(exists(w, u_was));
    EXPECT_EQ(u->hp, 100);
}

// The ufo hovers 120 px above the floor, within the beam's 160 px, so the column covers the
// soldier both on the ground and lifted 64 px. Each case that spares him changes one condition:
// his control, his invulnerability or his place.
TEST(UfoBeam, HurtsTheSoldierUnderItOnlyWithControlAndWhileVulnerable) {
    struct Case {
        const char* name;
        double dx;  // the ufo's x from his
        bool airborne;
        int control, hit;
        bool hurt;
    };
    const Case cases[] = {
        {"in the air, the ufo right of him", 1, true, 1, 0, true},
        {"in the air, the ufo left of him", -1, true, 1, 0, true},
        {"on the ground", 1, false, 1, 0, true},
        {"no control", 1, true, 0, 0, false},
        {"still invulnerable", 1, true, 1, 1, false},
        {"the column passes beside him", 12, true, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(sky(10));
        w.arrive();
        char_& p = soldier(w);
        if (c.airborne) place(p, p.x, floor_y - 64);
        obj_ufo* u = ufo(w, p.x + c.dx, floor_y - 120);
        // Cruising would carry the column off him during the 30 steps that follow.
        u->speed = 0;  // it hovers over him
        global.c_controll = c.control;
        p.hit = c.hit;
        p.hp = 3;
        // His hold on the ground and his x are noted before the hit, to show that a hit on the
        // ground leaves both as they were.
        const int joint = p.phy_joint;
        const double x = p.x;
        w.step();
        EXPECT_EQ(p.hp, c.hurt ? 2 : 3);
        if (!c.hurt) continue;
        EXPECT_EQ(p.hit, 1);
        EXPECT_EQ(p.alarm[char_::invulnerable], 60);
        if (c.airborne) {
            // Up, and away from the ufo's x, whichever way he faces.
            EXPECT_LT(p.body->vy(), -0.3);
            // With dx at 1 or -1 the product is negative when he is thrown away from the ufo: one
            // on his right needs vx below -0.3, one on his left vx above 0.3.
            EXPECT_LT(p.body->vx() * c.dx, -0.3);
        } else {
            // He keeps his hold on the ground he stands on, and so his place.
            ASSERT_NE(joint, 0);
            EXPECT_EQ(p.phy_joint, joint);
            EXPECT_TRUE(w.game().physics().joint_exists(joint));
            EXPECT_NEAR(p.x, x, 0.5);
        }
        // Once: he stays invulnerable under it.
        w.step(30);
        // These 30 steps are half of the 60 that his invulnerability lasts, so a second loss of hp
        // here would mean that it was ignored.
        EXPECT_EQ(p.hp, 2);
    }
}

// The spawner stands half a view, 144 px, from its line. With side -1 it is to the right of the
// line and its ufo flies left; with side 1 it is the mirror image. In sending the ufo the spawner
// is used up, so it is still there exactly when nothing was sent.
TEST(UfoTrap, SendsAUfoWhenTheSoldierReachesItsLineHalfAViewAway) {
    struct Case {
        const char* name;
        const char* kind;
        double side;     // where its line stands
        double line_dx;  // the line's x from his
        double above;    // the spawner's y above his feet
        bool dead;       // he has died and waits outside the room
        bool sends;
    };
    const Case cases[] = {
        {"ahead: the line at him", "obj_ufo_trap", -1, 0, 96, false, true},
        {"ahead: the line clear of his box", "obj_ufo_trap", -1, 10, 96, false, false},
        {"behind: the line at him", "obj_ufo_trap_behide", 1, 0, 96, false, true},
        {"behind: the line clear of his box", "obj_ufo_trap_behide", 1, -10, 96, false, false},
        {"the line ends above him", "obj_ufo_trap", -1, 0, 200, false, false},
        {"the line at him dead outside the room", "obj_ufo_trap", -1, 0, 96, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(sky(13));
        w.arrive();
        char_& p = soldier(w);
        // His death moves him to a negative x. The line is then placed at that new x, so it does
        // stand at him, and still no ufo may come.
        if (c.dead) {
            p.hp = 0;
            w.step();
            ASSERT_LT(p.x, 0);
        }
        const double half_view = w.game().view().width / 2.0;
        ASSERT_EQ(half_view, 144);
        const double sx = p.x + c.line_dx - c.side * half_view, sy = p.y - c.above;
        auto* trap = make<obj_ufo_trap>(w, c.kind, sx, sy);
        ASSERT_DOUBLE_EQ(trap->line_x(), p.x + c.line_dx);
        const eng::Handle h = trap->handle();
        w.step(3);
        auto* sent = static_cast<obj_ufo*>(w.one("obj_ufo"));
        EXPECT_EQ(sent != nullptr, c.sends);
        EXPECT_EQ(exists(w, h), !c.sends);
        if (!sent) continue;
        EXPECT_EQ(sent->speed, c.side);
        EXPECT_EQ(sent->image_xscale, c.side);
        EXPECT_EQ(sent->depth, 101);
        EXPECT_DOUBLE_EQ(sent->yset, sy);
        // Of the three steps the first makes the ufo, and the other two fly it 1 px each in its
        // direction.
        EXPECT_NEAR(sent->x, sx + 2 * c.side, 0.01);
        EXPECT_DOUBLE_EQ(sent->y, sy);
    }
}

// A blast right at the ufo costs it boom_dame once and sets its boom flag, but its velocity stays
// what it was: 0 while cruising, -1 while climbing or leaving.
TEST(UfoBomb, TakesTheBlastWithoutAPushWhileItFlies) {
    struct Case {
        const char* kind;
        double y;
    };
    const Case cases[] = {{"obj_ufo", 80}, {"obj_ufo_up", 150}, {"obj_ufo_up_gone", 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        World w(sky());
        auto* f = make<game::UfoForm>(w, c.kind, 200, c.y);
        // A cruise height far above keeps the climbing form on its way up during the test.
        f->yset = 16;
        f->speed = 0;
        w.spawn("char_bomb_explo", f->x, f->y - 5);
        // The height in the table also tells the forms apart: just the cruising one is placed at y
        // = 80.
        const double vy = c.y == 80 ? 0 : -1;
        w.step();
        EXPECT_EQ(f->hp, 100 - global.boom_dame);
        EXPECT_EQ(f->boom, 1);
        EXPECT_DOUBLE_EQ(f->body->vy(), vy);
        EXPECT_DOUBLE_EQ(f->body->vx(), 0);
    }
}

// The ufo flies left from 200 and meets the marker at 160 within 40 steps. There it is replaced by
// a leaving form that takes over its hp, direction and height.
TEST(UfoLeave, AtATurnMarkerItRisesAndIsGoneAboveTheViewLeavingNothing) {
    World w(sky());
    w.spawn("jet_stop_block", 160, 64);
    obj_ufo* u = ufo(w, 200, 80);
    const eng::Handle u_was = u->handle();
    // A value other than the full 100 shows that hp is carried over and not set afresh.
    u->hp = 70;
    Tally t(w.game(), {"obj_coin1", "obj_dog_die_effect"});
    auto* gone = static_cast<obj_ufo_up_gone*>(step_until(w, "obj_ufo_up_gone", 40));
    ASSERT_NE(gone, nullptr);
    EXPECT_FALSE(exists(w, u_was));
    EXPECT_EQ(gone->hp, 70);
    EXPECT_EQ(gone->speed, -1);
    EXPECT_EQ(gone->image_xscale, -1);
    EXPECT_EQ(gone->yset, 80);
    EXPECT_EQ(gone->depth, 101);

    // Straight up, 1 px a step; a shot that takes all its hp does not stop it.
    const double x = gone->x;
    w.step(10);
    EXPECT_NEAR(gone->y, 70, 1);
    EXPECT_DOUBLE_EQ(gone->x, x);
    gone->hp = -50;
    gone->hit = 1;
    const eng::Handle h = gone->handle();
    const double view_top = w.game().view().y;
    // The test for existence comes first, so the pointer is not read once the form is gone. The
    // loop stops on the step that takes it above the view's top.
    for (int i = 0; i < 120 && exists(w, h) && gone->y >= view_top; ++i) w.step();
    // It still exists on the step in which it crosses the top, and goes on the next one.
    ASSERT_TRUE(exists(w, h));
    EXPECT_LT(gone->y, view_top);
    w.step();
    t.look();
    EXPECT_FALSE(exists(w, h));
    EXPECT_EQ(t.made("obj_coin1"), 0);
    EXPECT_EQ(t.made("obj_dog_die_effect"), 0);
}

// Follows a stomped ufo through its whole round: knocked out, fallen, climbing, cruising. Its hp,
// speed, facing and cruise height have to pass through each change of form. One stomped while
// leaving comes back to cruise as well.
TEST(UfoKnockOut, ClimbsBackToItsCruiseHeightAndFliesOnTheWayItLastFlew) {
    struct Case {
        const char* name;
        const char* form;
        double speed;
    };
    const Case cases[] = {
        {"stomped while cruising right", "obj_ufo", 1},
        {"stomped while leaving", "obj_ufo_up_gone", -1},
        {"stomped while climbing", "obj_ufo_up", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(sky());
        auto* f = make<game::UfoForm>(w, c.form, 200, 120);
        const eng::Handle f_was = f->handle();
        f->yset = 64;
        f->speed = c.speed;
        f->image_xscale = c.speed;
        f->hp = 77;
        // Setting the flag stands for the stomp, so no soldier is needed here.
        f->flip = 1;
        auto* down = static_cast<obj_ufo_flip*>(step_until(w, "obj_ufo_flip", 2));
        ASSERT_NE(down, nullptr);
        EXPECT_FALSE(exists(w, f_was));
        EXPECT_EQ(down->hp, 77);
        EXPECT_EQ(down->speed, c.speed);
        EXPECT_EQ(down->yset, 64);
        EXPECT_EQ(down->image_xscale, c.speed);
        // After 100 steps it has fallen and lies still; the climb begins within the 60 steps after
        // that.
        w.step(100);
        EXPECT_NEAR(down->bbox().bottom, floor_y, 1);  // it fell and lies on the floor
        EXPECT_EQ(w.count("obj_ufo_up"), 0);

        auto* up = static_cast<obj_ufo_up*>(step_until(w, "obj_ufo_up", 60));
        ASSERT_NE(up, nullptr);
        const double x = up->x, y = up->y;
        w.step(10);
        EXPECT_NEAR(up->y, y - 10, 1);
        EXPECT_DOUBLE_EQ(up->x, x);
        // The climb from the floor to 64 is under 130 px at 1 px a step, so 200 steps leave room
        // to spare.
        auto* back = static_cast<obj_ufo*>(step_until(w, "obj_ufo", 200));
        ASSERT_NE(back, nullptr);
        EXPECT_NEAR(back->y, 64, 1);
        EXPECT_EQ(back->yset, 64);
        EXPECT_EQ(back->hp, 77);
        EXPECT_EQ(back->speed, c.speed);
        EXPECT_EQ(back->image_xscale, c.speed);
        // And it keeps that height as it cruises.
        const double cruise_y = back->y;
        w.step(20);
        EXPECT_DOUBLE_EQ(back->y, cruise_y);
        // x was noted at the start of the climb; as that goes straight up, the 20 cruising steps
        // account for the whole shift.
        EXPECT_NEAR(back->x, x + 20 * c.speed, 1.5);
    }
}

// The real way to a knock-out: the soldier is put 48 px above a hovering ufo and falls on it. The
// height it hovered at becomes the one it will return to.
TEST(UfoKnockOut, TheSoldierLandingOnItKnocksItOut) {
    World w(sky(10));
    w.arrive();
    char_& p = soldier(w);
    obj_ufo* u = ufo(w, p.x, floor_y - 80);
    const eng::Handle u_was = u->handle();
    u->speed = 0;
    place(p, u->x, u->y - 48);
    auto* down = static_cast<obj_ufo_flip*>(step_until(w, "obj_ufo_flip", 60));
    ASSERT_NE(down, nullptr);
    EXPECT_FALSE(exists(w, u_was));
    EXPECT_EQ(down->yset, floor_y - 80);
}

// hp has to be below 0 to kill; at exactly 0 the ufo lives, and a leaving one outlives even less.
// Death by hp or on a spike gives a coin and an effect, while water gives just a splash.
TEST(UfoDeath, ByHpOnAHazardAndInWaterAsItsFamily) {
    // Water in columns 5 to 9 (line at y = 194), a spike on the floor in column 16.
    std::vector<std::string> rows = sky();
    rows[11][16] = '^';
    rows[12].replace(5, 5, "~~~~~");
    struct Case {
        const char* name;
        const char* kind;
        double x, y, hp;
        int coins, effects, splashes;
        bool dies;
    };
    // A column's middle is its number * 16 + 8: 264 for the spike in column 16, 120 for the water,
    // which spans 80 to 160.
    const Case cases[] = {
        {"cruising, below 0", "obj_ufo", 300, 80, -1, 1, 1, 0, true},
        {"cruising, at 0", "obj_ufo", 300, 80, 0, 0, 0, 0, false},
        {"climbing, below 0", "obj_ufo_up", 300, 150, -1, 1, 1, 0, true},
        {"leaving, below 0", "obj_ufo_up_gone", 300, 150, -1, 0, 0, 0, false},
        {"knocked out, below 0", "obj_ufo_flip", 300, floor_y, -1, 1, 1, 0, true},
        {"knocked out onto a spike", "obj_ufo_flip", 16 * 16 + 8, floor_y - 10, 100, 1, 1, 0, true},
        {"knocked out into water", "obj_ufo_flip", 7 * 16 + 8, floor_y - 10, 100, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(rows);
        auto* e = dynamic_cast<game::Enemy*>(w.spawn(c.kind, c.x, c.y));
        e->hp = c.hp;
        // Far below its cruise height: a climbing one climbs on.
        if (auto* f = dynamic_cast<game::UfoForm*>(e)) f->yset = 16;
        const eng::Handle h = e->handle();
        Tally t(w.game(), {"obj_coin1", "obj_dog_die_effect", "watter_blast_effect"});
        // In 40 steps the leaving form climbs from 150 to about 110, too little for it to be gone
        // by flying away.
        for (int s = 0; s < 40; ++s) {
            w.step();
            t.look();
        }
        EXPECT_EQ(exists(w, h), !c.dies);
        EXPECT_EQ(t.made("obj_coin1"), c.coins);
        EXPECT_EQ(t.made("obj_dog_die_effect"), c.effects);
        EXPECT_EQ(t.made("watter_blast_effect"), c.splashes);
    }
}

// The beam's pieces are drawn with the saucer's frame number, so they need as many frames as it
// has, at the same speed.
TEST(UfoArt, TheBeamPiecesFlickerInStepWithTheSaucer) {
    World w(sky());
    const eng::SpriteBank& bank = w.game().sprites();
    const int frames = bank.get(obj_ufo::sprite_name).frame_count();
    EXPECT_GT(frames, 1);
    for (const char* piece : {obj_ufo::beam_head, obj_ufo::beam_middle, obj_ufo::beam_end}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(bank.get(piece).frame_count(), frames);
        EXPECT_EQ(bank.get(piece).speed, bank.get(obj_ufo::sprite_name).speed);
    }
}

TEST(UfoHum, PlaysWhileAFlyingUfoIsInViewAndStopsWhenItLeavesOrDies) {
    auto audio = [](World& w) -> eng::Audio& { return w.game().audio(); };
    auto plays = [&](World& w) { return audio(w).is_playing(game::UfoForm::hum_sound); };
    // Counts how often the hum was started and checks on the way that each start loops and has the
    // same priority.
    auto starts = [&](World& w) {
        int n = 0;
        for (const eng::SoundCall& s : audio(w).calls())
            if (s.name == game::UfoForm::hum_sound) {
                EXPECT_TRUE(s.loop);
                EXPECT_EQ(s.priority, 50);
                ++n;
            }
        return n;
    };
    {
        SCOPED_TRACE("in view it hums from its creation; gone, it is silent");
        World w(sky());
        obj_ufo* u = ufo(w, 160, 80);
        // Asked before any step, as the hum begins with the ufo's creation.
        EXPECT_TRUE(plays(w));
        w.step(30);
        EXPECT_TRUE(plays(w));
        // A single start in 30 steps: the loop plays on and is not begun again at each step.
        EXPECT_EQ(starts(w), 1);
        u->hp = -1;
        w.step();
        EXPECT_FALSE(plays(w));
    }
    {
        SCOPED_TRACE("with sound effects off it never hums");
        World w(sky());
        // Switched off before the ufo is made, because its creation would already start the hum.
        global.sfx = 0;
        ufo(w, 160, 80);
        w.step(5);
        EXPECT_EQ(starts(w), 0);
    }
    {
        SCOPED_TRACE("out of the view it is silent until it flies in");
        World w(sky());
        ASSERT_EQ(w.game().view().x + w.game().view().width, 288);
        ufo(w, 288 + 11, 80);  // the saucer's box 1 px right of the view
        // At 299 the box is 1 px outside; this step brings it just to the edge, and the two after
        // it carry it into view.
        w.step();
        EXPECT_FALSE(plays(w));
        w.step(2);
        EXPECT_TRUE(plays(w));
    }
    {
        SCOPED_TRACE("leaving, it hums until it is gone above the view");
        World w(sky());
        w.spawn("jet_stop_block", 150, 32);
        obj_ufo* u = ufo(w, 170, 40);
        const eng::Handle u_was = u->handle();
        ASSERT_NE(step_until(w, "obj_ufo_up_gone", 40), nullptr);
        EXPECT_FALSE(exists(w, u_was));
        EXPECT_TRUE(plays(w));
        // From y = 40 at 1 px a step it passes the top well within 60 steps, and the hum has to
        // end with it.
        w.step(60);
        EXPECT_EQ(w.count("obj_ufo_up_gone"), 0);
        EXPECT_FALSE(plays(w));
    }
    {
        SCOPED_TRACE("knocked out it is silent, and hums again as it climbs");
        World w(sky());
        obj_ufo* u = ufo(w, 160, 120);
        u->flip = 1;
        w.step();
        EXPECT_FALSE(plays(w));
        auto* up = step_until(w, "obj_ufo_up", 200);
        ASSERT_NE(up, nullptr);
        // It lies on the floor below the view; it hums once it has climbed into it.
        const double view_bottom = w.game().view().y + w.game().view().height;
        ASSERT_GT(up->bbox().top, view_bottom);
        EXPECT_FALSE(plays(w));
        for (int i = 0; i < 100 && up->bbox().top >= view_bottom; ++i) w.step();
        // The loop stops as soon as the box's top crosses the view's lower edge; one more step
        // brings it further in before the hum is checked.
        w.step();
        EXPECT_TRUE(plays(w));
    }
    {
        SCOPED_TRACE("paused it is silent, and hums again when play goes on");
        World w(sky());
        obj_ufo* u = ufo(w, 160, 80);
        global.c_gamepause = 1;
        w.step();
        EXPECT_FALSE(u->active());
        EXPECT_FALSE(plays(w));
        global.c_gamepause = 0;
        // Clearing the pause flag does not wake the ufo, which the pause made inactive, so it is
        // activated here before the next step.
        w.game().activate_all();
        w.step();
        EXPECT_TRUE(plays(w));
    }
    {
        SCOPED_TRACE("a room change silences it");
        World w(sky());
        ufo(w, 160, 80);
        ASSERT_TRUE(w.game().goto_room("Level_0"));
        // The hum is checked once the new room has had a step.
        w.step();
        EXPECT_FALSE(plays(w));
    }
}
