/*
 * Describes each save key once, in a table built at compile time: its name, default and permitted
 * values. Lookup by enum is a plain array index, so the table must follow the order of save_key,
 * which a static_assert checks; lookup by name is a linear search. The store takes names and
 * defaults from here and asks allows() whether a loaded value is acceptable.
 */
#include "game/startup/save_keys.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/input/input.h"
#include "engine/input/keycodes.h"

namespace game {

namespace {

// As a bound, infinity means no limit on that side.
constexpr double any = std::numeric_limits<double>::infinity();
constexpr int tutorial_room = 52, first_level_room = 5;

using K = save_key;

constexpr SaveKeyInfo pad_button(K key, const char* name, int def) {
    return {key, name, static_cast<double>(def), eng::key::pad_first, eng::key::pad_last, 1};
}

// Low and high are both 99, so a look holds either 99 or its default 0, and nothing between.
constexpr SaveKeyInfo look(K key, const char* name) {
    return {key, name, 0, look_owned, look_owned, 1};
}

// The rack's guns hold 1 when bought, the upgrade room's 99.
constexpr SaveKeyInfo shop_gun(K key, const char* name, double def = 0) {
    // The default 0 lies below low and is accepted only because allows() tests the default first.
    return {key, name, def, 1, 99, 1};
}

// The floor serves as both default and lowest value, and the final true marks the key for raising
// at start-up.
constexpr SaveKeyInfo gun_damage(K key, const char* name, double floor) {
    return {key, name, floor, floor, any, 1, true};
}

constexpr std::array table{
    SaveKeyInfo{K::coina, "coina", 0, -any, any, 0},
    SaveKeyInfo{K::coinb, "coinb", 0, -any, any, 0},
    SaveKeyInfo{K::music, "music", 1, 0, 1, 1},
    SaveKeyInfo{K::sfx, "sfx", 1, 0, 1, 1},
    SaveKeyInfo{K::water_shadow, "water_shadow", 1, 0, 1, 1},
    SaveKeyInfo{K::hp, "hp", 1, 1, 5, 1},
    SaveKeyInfo{K::bomb_dame, "bomb_dame", 30, 30, 120, 30},
    SaveKeyInfo{K::ads, "ads", 1, 0, 1, 1},
    // The rack's guns 5 to 9 are carried until the next start puts back gun 1.
    SaveKeyInfo{K::gun_num, "gun_num", 1, 1, 4, 1},
    gun_damage(K::Gun1_dame, "Gun1_dame", 14),
    gun_damage(K::Gun2_dame, "Gun2_dame", 16),
    gun_damage(K::Gun3_dame, "Gun3_dame", 30),
    gun_damage(K::Gun4_dame, "Gun4_dame", 40),
    SaveKeyInfo{K::char_num, "char_num", 1, 1, 12, 1},
    look(K::C1, "C1"),
    look(K::C2, "C2"),
    look(K::C3, "C3"),
    look(K::C4, "C4"),
    look(K::C5, "C5"),
    look(K::C6, "C6"),
    look(K::C7, "C7"),
    look(K::C8, "C8"),
    look(K::C9, "C9"),
    look(K::C10, "C10"),
    look(K::C11, "C11"),
    look(K::C12, "C12"),
    shop_gun(K::shop_gun1, "shop_gun1", 1),
    shop_gun(K::shop_gun2, "shop_gun2"),
    shop_gun(K::shop_gun3, "shop_gun3", 1),
    shop_gun(K::shop_gun4, "shop_gun4"),
    shop_gun(K::shop_gun5, "shop_gun5"),
    shop_gun(K::shop_gun6, "shop_gun6"),
    shop_gun(K::shop_gun7, "shop_gun7"),
    shop_gun(K::shop_gun8, "shop_gun8"),
    shop_gun(K::shop_gun9, "shop_gun9"),
    // Play resumes only in a level or the tutorial, where a new game begins.
    SaveKeyInfo{K::Save_Room, "Save_Room", tutorial_room, first_level_room, tutorial_room, 1},
    pad_button(K::Kkey_GP, "Kkey_GP", eng::key::pad_face2),
    pad_button(K::Jkey_GP, "Jkey_GP", eng::key::pad_face1),
    pad_button(K::Akey_GP, "Akey_GP", eng::key::pad_left),
    pad_button(K::Dkey_GP, "Dkey_GP", eng::key::pad_right),
    pad_button(K::Pkey_GP, "Pkey_GP", eng::key::pad_start),
    pad_button(K::Ikey_GP, "Ikey_GP", eng::key::pad_face4),
    SaveKeyInfo{K::gift_nump, "gift_nump", 0, 0, 7, 1},
    // 99: no gift taken yet
    SaveKeyInfo{K::current_day1, "current_day1", 99, 1, 31, 1},
    // -99: no pad
    SaveKeyInfo{K::game_padnum, "game_padnum", -99, 0, eng::Input::pad_slots - 1, 1},
};

// Without this check a swapped pair would compile, and info() would quietly return another key's
// name and limits.
constexpr bool in_enum_order() {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (static_cast<std::size_t>(table[i].key) != i) return false;
    // Catches entries absent from the end or left over. game_padnum stands for the last
    // enumerator, so a key added after it must take its place here.
    return static_cast<std::size_t>(K::game_padnum) + 1 == table.size();
}
static_assert(in_enum_order(), "one entry per save_key, in its order");

}  // namespace

bool SaveKeyInfo::allows(double v) const {
    if (v == def) return true;
    // Written as a negated range test so that NaN, which fails both comparisons, is refused.
    if (!(v >= low && v <= high)) return false;
    // Also keeps the division below away from a zero step and the coins' infinite low bound.
    if (step == 0) return true;
    // For bomb_dame (30 to 120 by 30), 90 gives 2 steps and passes; 100 gives about 2.33 and is
    // refused.
    const double steps = (v - low) / step;
    return steps == std::floor(steps);
}

std::span<const SaveKeyInfo> save_keys() {
    return table;
}

const SaveKeyInfo& info(save_key key) {
    return table[static_cast<std::size_t>(key)];
}

const SaveKeyInfo* find_save_key(std::string_view name) {
    for (const SaveKeyInfo& k : table)
        if (name == k.name) return &k;
    return nullptr;
}

// Relies on the four damage keys being adjacent in the enum: gun 3 gives Gun1_dame + 2. The range
// is not checked, and gun 5 would land on char_num.
save_key gun_damage_key(int gun) {
    return static_cast<save_key>(static_cast<int>(save_key::Gun1_dame) + gun - 1);
}

}  // namespace game
