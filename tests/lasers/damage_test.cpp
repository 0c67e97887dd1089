// The damage rule every lit laser piece runs: one hurt for the soldier however many
// pieces he stands in, nothing while he is invulnerable or without control, and the
// kill write on enemies and knocked-out forms.
#include <gtest/gtest.h>

#include "enemies/enemy_room.h"
#include "game/enemies/enemy.h"
#include "game/globals.h"
#include "game/level/lasers/trap_laser.h"
#include "game/player/char_.h"

using enemy_test::Tally;
using enemy_test::World;

namespace {

const std::vector<std::string> floor_room{
    "#................#",
    "#................#",
    "#......P.........#",
    "##################",
};
constexpr double floor_y = 48;

/** A lit piece of kind with its top-left at (x, y). */
trap_laser* lit_piece(World& w, const char* kind, double x, double y) {
    auto* p = static_cast<trap_laser*>(w.spawn(kind, x, y));
    p->active = 1;
    return p;
}

/** A vertical beam, a horizontal beam and a floor emitter, all over the soldier. */
void three_pieces_on(World& w, const char_& p) {
    const eng::Box b = p.bbox();
    const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
    lit_piece(w, "trap_laser_cent_line", cx - 8, b.top);
    lit_piece(w, "trap_laser_x_cent", cx - 8, cy - 8);
    lit_piece(w, "trap_laser_bot_100", cx - 8, b.bottom - 16);
}

int hit_sounds(World& w) {
    int n = 0;
    for (const eng::SoundCall& call : w.game().audio().calls()) n += call.name == "s_char_hit";
    return n;
}

}  // namespace

TEST(LaserDamage, ThreePiecesTakeOneHeartAndNoneWithoutTheGuard) {
    struct Case {
        const char* name;
        int control, hit;
        int hearts_lost;
    };
    const Case cases[] = {
        {"open to harm", 1, 0, 1},
        {"invulnerable", 1, 1, 0},
        {"without control", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(floor_room);
        w.arrive();
        auto* p = static_cast<char_*>(w.one("char"));
        p->hp = p->hpmax = 3;
        p->hit = c.hit;
        if (c.hit) p->alarm[3] = 60;
        global.c_controll = c.control;
        three_pieces_on(w, *p);
        w.game().audio().clear_calls();
        w.step();
        EXPECT_EQ(p->hp, 3 - c.hearts_lost);
        EXPECT_EQ(hit_sounds(w), c.hearts_lost);
        if (c.hearts_lost) {
            EXPECT_EQ(p->hit, 1);
            EXPECT_EQ(p->alarm[3], 60);
            // Knocked back against his facing (right), up and away.
            EXPECT_LT(p->body->vx(), 0);
            EXPECT_LT(p->body->vy(), 0);
        }
    }
}

TEST(LaserDamage, HurtAgainTheStepHisInvulnerabilityEnds) {
    World w(floor_room);
    w.arrive();
    auto* p = static_cast<char_*>(w.one("char"));
    p->hp = p->hpmax = 3;
    p->hit = 1;
    p->alarm[3] = 30;
    three_pieces_on(w, *p);
    w.step(29);
    EXPECT_EQ(p->hp, 3);
    w.step();
    EXPECT_EQ(p->hp, 2);
}

// The beam finds the soldier through the game's one lookup, which must not keep an old answer.
TEST(LaserDamage, ASoldierMadeAgainAfterTheFirstIsGoneIsHurtInHisTurn) {
    World w(floor_room);
    w.arrive();
    auto* first = static_cast<char_*>(w.one("char"));
    const double x = first->x, y = first->y;
    three_pieces_on(w, *first);
    first->hp = first->hpmax = 3;
    w.step();
    ASSERT_EQ(first->hp, 2);
    // made while the first still stands, away from the beam, then brought into it
    auto* again = static_cast<char_*>(w.spawn("char", x + 120, y));
    first->destroy();
    w.step();
    again->hp = again->hpmax = 3;
    again->hit = 0;
    global.c_controll = 1;
    again->body->set_position(x, y);
    again->x = x;
    w.step();
    EXPECT_EQ(again->hp, 2);
}

TEST(LaserDamage, ALitBeamKillsWalkersAndKnockedOutFormsAndADarkOneLetsThemBy) {
    struct Case {
        const char* name;
        const char* kind;
        int lit;
        bool dies;
    };
    const Case cases[] = {
        {"walker, lit", "obj_dog", 1, true},
        {"walker, dark", "obj_dog", 0, false},
        {"knocked out, lit", "obj_dog_flip", 1, true},
        {"knocked out, dark", "obj_dog_flip", 0, false},
    };
    const std::vector<std::string> room{
        "#........................#",
        "#........................#",
        "#........................#",
        "##########################",
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w(room);
        // A two-tile beam standing on the floor at x = 160; a gate piece with no
        // emitter in the room stays as it is set.
        for (double y : {floor_y - 32, floor_y - 16})
            lit_piece(w, "trap_laser_cent", 160, y)->active = c.lit;
        eng::Instance* e = w.spawn(c.kind, 120, floor_y);
        static_cast<game::Enemy*>(e)->hp = 50;
        w.settle(*e);
        if (c.kind == std::string("obj_dog")) static_cast<obj_dog*>(e)->speed = 1;
        const eng::Handle h = e->handle();
        Tally t(w.game(), {"obj_coin1", "obj_dog_die_effect"});
        for (int s = 0; s < 120 && w.game().get(h); ++s) {
            // The knocked-out form lies still, so it is brought to the beam.
            if (c.kind == std::string("obj_dog_flip") && e->body) e->body->set_position(166, e->y);
            w.step();
            t.look();
        }
        // A knocked-out form left alone gets up as a walker, so only the dead leave remains.
        if (c.dies) {
            EXPECT_EQ(w.game().get(h), nullptr);
        }
        EXPECT_EQ(t.made("obj_dog_die_effect"), c.dies ? 1 : 0);
        EXPECT_EQ(t.made("obj_coin1"), c.dies ? 1 : 0);
        if (!c.dies && c.kind == std::string("obj_dog")) {
            EXPECT_GT(e->x, 180);
        }
    }
}
