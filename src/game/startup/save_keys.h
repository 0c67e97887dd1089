#pragma once
#include <span>
#include <string_view>

namespace game {

/** Every key of the save store; the game reads and writes no other. */
enum class save_key {
    coina,
    coinb,
    music,
    sfx,
    water_shadow,
    hp,
    bomb_dame,
    ads,
    gun_num,
    Gun1_dame,
    Gun2_dame,
    Gun3_dame,
    Gun4_dame,
    char_num,
    // look n is owned when "C" + n holds 99
    C1,
    C2,
    C3,
    C4,
    C5,
    C6,
    C7,
    C8,
    C9,
    C10,
    C11,
    C12,
    shop_gun1,
    shop_gun2,
    shop_gun3,
    shop_gun4,
    shop_gun5,
    shop_gun6,
    shop_gun7,
    shop_gun8,
    shop_gun9,
    Save_Room,
    Kkey_GP,
    Jkey_GP,
    Akey_GP,
    Dkey_GP,
    Pkey_GP,
    Ikey_GP,
    gift_nump,
    current_day1,
    game_padnum,
};

/** What "C1" to "C12" hold for a look bought or given. */
inline constexpr int look_owned = 99;

/** One key: its name in the file, the default every reader takes, and the values it may hold. */
struct SaveKeyInfo {
    save_key key;
    const char* name;
    double def;
    // The values the game writes: low, low + step, ... up to high (any number in between
    // when step is 0). The default counts as one of them even outside.
    double low, high, step;
    // start-up raises a value below low to low and saves it
    bool floored = false;

    bool allows(double v) const;
};

/** The whole table, in the order of save_key. */
std::span<const SaveKeyInfo> save_keys();
const SaveKeyInfo& info(save_key key);
/** The entry named name, or null for a key the game does not know. */
const SaveKeyInfo* find_save_key(std::string_view name);

/** "Gun1_dame" to "Gun4_dame", the bullet damage of guns 1 to 4. */
save_key gun_damage_key(int gun);

}  // namespace game
