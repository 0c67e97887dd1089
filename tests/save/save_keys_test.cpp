// The table of save keys: every key the game stores, its default and the values it may hold,
// and the store's typed reads that take their defaults from it.
#include "game/startup/save_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/input/keycodes.h"
#include "engine/save/protected_store.h"
#include "game/startup/save_store.h"
#include "support/temp_folder.h"

namespace {

using game::save_key;

TEST(SaveKeys, EveryNameIsStorableUniqueAndFoundAgain) {
    std::set<std::string> names;
    for (const game::SaveKeyInfo& k : game::save_keys()) {
        // The store turns down names it can't write, so a value under such a name would be lost.
        EXPECT_TRUE(eng::ProtectedStore::valid_key(k.name)) << k.name;
        // insert reports false when the name is already in the set, which catches two rows sharing
        // one name.
        EXPECT_TRUE(names.insert(k.name).second) << k.name << " twice";
        // Compares addresses, so the search by name and the lookup by key must end at the same
        // row. A row out of step with its key shows up here.
        EXPECT_EQ(game::find_save_key(k.name), &game::info(k.key)) << k.name;
        // Typed reads fall back on the default, so one that its own row forbids would hand out a
        // forbidden value.
        EXPECT_TRUE(k.allows(k.def)) << k.name;
    }
    EXPECT_EQ(game::find_save_key("speed"), nullptr);
    EXPECT_EQ(game::find_save_key("c1"), nullptr) << "names are case-sensitive";
}

TEST(SaveKeys, FamiliesAreNamedByTheirNumber) {
    for (int n = 1; n <= 12; ++n) EXPECT_NE(game::find_save_key("C" + std::to_string(n)), nullptr);
    for (int n = 1; n <= 9; ++n)
        EXPECT_NE(game::find_save_key("shop_gun" + std::to_string(n)), nullptr);
    // Goes from number to key to name, so a shift by one shows: gun 3 has to give Gun3_dame.
    for (int gun = 1; gun <= 4; ++gun)
        EXPECT_EQ(game::info(game::gun_damage_key(gun)).name,
                  "Gun" + std::to_string(gun) + "_dame");
    EXPECT_EQ(game::find_save_key("C13"), nullptr);
    EXPECT_EQ(game::find_save_key("shop_gun10"), nullptr);
}

TEST(SaveKeys, AllowedValues) {
    const double nan = std::nan("");
    // Rows stand on both sides of a rule. bomb_dame takes 30 and 120 but not 45, char_num ends at
    // 12, and Gun3_dame starts at 30 and still takes a million. coina may be negative or have a
    // fraction, but not be NaN.
    const struct {
        save_key key;
        double value;
        bool allowed;
    } cases[] = {
        {save_key::bomb_dame, 30, true},
        {save_key::bomb_dame, 120, true},
        {save_key::bomb_dame, 45, false},
        {save_key::bomb_dame, 150, false},
        {save_key::bomb_dame, 0, false},
        {save_key::hp, 5, true},
        {save_key::hp, 0, false},
        {save_key::hp, 2.5, false},
        {save_key::gun_num, 4, true},
        {save_key::gun_num, 7, false},
        {save_key::char_num, 12, true},
        {save_key::char_num, 13, false},
        {save_key::Save_Room, 5, true},
        {save_key::Save_Room, 4, false},
        {save_key::Save_Room, 6.5, false},
        {save_key::Gun3_dame, 30, true},
        {save_key::Gun3_dame, 29, false},
        {save_key::Gun3_dame, 1e6, true},
        {save_key::current_day1, 99, true},
        {save_key::current_day1, 32, false},
        {save_key::game_padnum, -99, true},
        {save_key::game_padnum, -1, false},
        {save_key::coina, 12.375, true},
        {save_key::coina, -4, true},
        {save_key::coina, nan, false},
        {save_key::hp, nan, false},
        {save_key::C4, game::look_owned, true},
        {save_key::C4, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::info(c.key).allows(c.value), c.allowed)
            << game::info(c.key).name << " = " << c.value;
}

TEST(SaveKeys, TypedReadsTakeTheTableDefault) {
    test::TempFolder dir;
    game::SaveStore store;
    // The folder is empty, so nothing is loaded and the reads below have to come from the table.
    store.load(dir / "gdata.pnm", "secret", [](const std::string&) {});
    EXPECT_EQ(store.get(save_key::coina), 0);
    EXPECT_EQ(store.get_int(save_key::Gun3_dame), 30);
    EXPECT_EQ(store.get_int(save_key::Kkey_GP), eng::key::pad_face2);
    EXPECT_EQ(store.get_int(save_key::current_day1), 99);
    EXPECT_EQ(store.get_int(save_key::shop_gun3), 1);
    EXPECT_EQ(store.get_int(save_key::shop_gun2), 0);
    EXPECT_EQ(store.get_int(save_key::Save_Room), 52);
    // Reading a default doesn't store it: Save_Room has just given 52 and is still absent.
    EXPECT_FALSE(store.has(save_key::Save_Room));

    // set accepts 45 although the table forbids it. get returns it as stored, while get_allowed
    // gives the default, 30, and leaves the stored value alone.
    store.set(save_key::bomb_dame, 45);
    EXPECT_EQ(store.get("bomb_dame", 0), 45) << "stored under its name";
    EXPECT_EQ(store.get_allowed(save_key::bomb_dame), 30);
    EXPECT_EQ(store.get(save_key::bomb_dame), 45) << "the key keeps what it holds";
    // An allowed value passes through, so the 30 above was a fallback and not a fixed answer.
    store.set(save_key::bomb_dame, 90);
    EXPECT_EQ(store.get_allowed(save_key::bomb_dame), 90);
}

}  // namespace
