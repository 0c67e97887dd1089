#pragma once
#include <array>

#include "game/startup/save_keys.h"

// The headquarters rack and its two stands: what each item sells, for how much, and which
// clicks it makes. The items and their tests read these tables; nothing else holds a price.
namespace game::rack {

/** Which clicks an item makes: closing with the back key, left/right, a selection or purchase,
 * and the error click when the player is short of coins. */
struct Sounds {
    bool close = true;
    bool move = false;
    bool confirm = true;
    bool short_of_coins = true;
};

/** How a price is compared with the balance. */
enum class Need {
    more_than,  // the cheap guns ask for one coin more than they cost
    at_least,
};

struct Gun {
    int number;           // the carried gun number it sets
    const char* message;  // typed as it stands; "\n" breaks the line
    int price;            // 0: always owned, never sold
    Need need;
    const char* muzzle;  // the kind the soldier fires while carrying it
    save_key owned_key;  // holds 1 once the rack has sold it
    Sounds sounds;
};

inline constexpr Sounds silent{false, false, false, false};

inline constexpr std::array<Gun, 9> guns{{
    {1,
     "Newbie Pistol  \n -Dame 5 \n -Attack Speed 8",
     0,
     Need::at_least,
     "gun1effect1",
     save_key::shop_gun1,
     {true, true, false, false}},
    {2, "Crappy Rifle   \n -Dame 7 \n -Attack Speed 10", 10, Need::more_than, "gun2effect",
     save_key::shop_gun2, silent},
    {3,
     "AK Rifle   \n -Dame 4 \n -Attack Speed 8",
     0,
     Need::at_least,
     "gun3effect1",
     save_key::shop_gun3,
     {true, false, true, false}},
    {4, "Short-Range Shotgun  \n -Dame 16 \n -Attack Speed 8", 10, Need::more_than, "gun4effect1",
     save_key::shop_gun4, silent},
    {5, "Thunder Rifle  \n -Dame 10 \n -Attack Speed 12", 10, Need::more_than, "gun5effect1",
     save_key::shop_gun5, silent},
    {6, "Rocket Launcher  \n -Dame 25 \n -Attack Speed 1", 10, Need::more_than, "gun6effect1",
     save_key::shop_gun6, silent},
    {7,
     "Recon MKII Blaster \n -Dame 5 \n -Attack Speed 10",
     100,
     Need::at_least,
     "gun7effect1",
     save_key::shop_gun7,
     {}},
    {8,
     "Blaze Storm Blaster \n -Dame 8 \n -Attack Speed 14",
     400,
     Need::at_least,
     "gun8effect1",
     save_key::shop_gun8,
     {}},
    {9,
     "Elite Mega Rapidstrike \n -Dame 10 \n -Attack Speed 16",
     1000,
     Need::at_least,
     "gun9effect1",
     save_key::shop_gun9,
     {}},
}};

/** What the rack writes into a gun's key when it sells it; only this value counts as owned. */
inline constexpr int rack_owned = 1;

/** One upgrade of a stand: from level to the next, for price coins. */
struct Step {
    int level;
    int price;
};

/** The health stand, by the stored maximum health. */
inline constexpr std::array<Step, 4> heart_steps{{{1, 100}, {2, 400}, {3, 1000}, {4, 2000}}};
/** The bomb stand, by the stored bomb damage. */
inline constexpr std::array<Step, 2> bomb_steps{{{30, 200}, {60, 400}}};
/** A bomb upgrade adds this much damage. */
inline constexpr int bomb_step = 30;

/** Both stands make every click. */
inline constexpr Sounds stand_sounds{};

/** The row of the last step at or below level; levels below the first cost the first step. */
template <std::size_t N>
constexpr const Step& step_for(const std::array<Step, N>& steps, double level) {
    const Step* found = &steps.front();
    for (const Step& s : steps)
        if (s.level <= level) found = &s;
    return *found;
}

/** Whether a stand is at its top: no step at or above level. */
template <std::size_t N>
constexpr bool past_last_step(const std::array<Step, N>& steps, double level) {
    return level > steps.back().level;
}

inline constexpr bool enough(const Gun& g, double coins) {
    return g.need == Need::more_than ? coins > g.price : coins >= g.price;
}

}  // namespace game::rack
