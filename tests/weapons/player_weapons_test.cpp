// The soldier's own trigger and bomb key put the real shots and bombs into the room.
#include <gtest/gtest.h>

#include "game/field_read.h"
#include "game/globals.h"
#include "weapons/weapons_room.h"

namespace {

using weapons_test::World;

// clang-format off
const std::vector<std::string> range_room = {
    "..............................",
    "..............................",
    "..............................",
    "..P...........................",
    "##############################",
};
// clang-format on

eng::Instance* arrived_player(World& w) {
    // Control comes some steps after the room starts, so this waits for the flag, for at most 400
    // steps.
    for (int i = 0; i < 400 && global.c_controll == 0; ++i) w.step();
    eng::Instance* p = w.one("char");
    // Throws because ASSERT macros return nothing and cannot be used in a function with a result.
    if (!p || global.c_controll == 0) throw std::runtime_error("the player never took control");
    w.step(30);  // settled on the ground
    return p;
}

// Queues the key press; the tests step the world before they release it, so that the game sees the
// key held.
void hold(World& w, int code) {
    w.game().input().queue(eng::InputEvent{eng::InputEvent::Type::key_down, code});
}
void release(World& w, int code) {
    w.game().input().queue(eng::InputEvent{eng::InputEvent::Type::key_up, code});
}

TEST(PlayerWeapons, HisShotFliesFromTheBarrelAndHitsAheadOfHim) {
    World w(range_room);
    eng::Instance* p = arrived_player(w);
    global.Gun1_dame = 3;
    // a real dog on the ground ahead of him
    eng::Instance* dog = w.spawn("obj_dog", p->x + 80, p->y);
    const double dog_hp = game::number_field(*dog, "hp", 0);
    hold(w, eng::key::j);
    // Stops at the first shot, so the key is held no longer than needed.
    for (int i = 0; i < 10 && w.count("gun3effect2") == 0; ++i) w.step();
    release(w, eng::key::j);
    ASSERT_GE(w.count("gun3effect2"), 1);
    eng::Instance* shot = w.one("gun3effect2");
    EXPECT_EQ(shot->image_xscale, p->image_xscale);
    EXPECT_NEAR(shot->y, p->y - 5, 0.5);
    for (int i = 0; i < 30 && w.count("gun3effect2") > 0; ++i) w.step();
    // Checked before hp is read, since a dead dog's fields would prove nothing.
    ASSERT_TRUE(dog->alive());
    EXPECT_LT(game::number_field(*dog, "hp", 0), dog_hp);
    // More than one shot may have struck while the key was down, so the loss need not be 3, but it
    // must be a multiple of it.
    EXPECT_EQ(static_cast<int>(dog_hp - game::number_field(*dog, "hp", 0)) % 3, 0);
}

TEST(PlayerWeapons, HisBombLandsAtHisFeetAndGoesOffHarmlessToHim) {
    World w(range_room);
    eng::Instance* p = arrived_player(w);
    double hp = game::number_field(*p, "hp", 0);
    hold(w, eng::key::i);
    w.step();
    release(w, eng::key::i);
    ASSERT_EQ(w.count("char_boom"), 1);
    eng::Instance* bomb = w.one("char_boom");
    EXPECT_NEAR(bomb->x, p->x, 1.5);
    // One less than his depth, so the bomb is drawn in front of him.
    EXPECT_EQ(bomb->depth, p->depth - 1);
    for (int i = 0; i < 60 && w.count("char_bomb_explo") == 0; ++i) w.step();
    ASSERT_EQ(w.count("char_bomb_explo"), 1);
    // Runs on past the start of the blast, so harm done by a later frame would show too.
    w.step(40);
    EXPECT_EQ(game::number_field(*p, "hp", 0), hp);
}

}  // namespace
