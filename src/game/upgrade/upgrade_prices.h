#pragma once
#include <array>
#include <optional>
#include <span>

#include "game/startup/save_keys.h"

namespace game::upgrade {

/** The six items of the upgrade room: guns 1 to 4, the heart and the bomb. */
inline constexpr int item_count = 6;
inline constexpr int heart_item = 5;
inline constexpr int bomb_item = 6;
inline constexpr int gun_count = 4;

/** Coins for gun 2, the one gun the room sells. */
inline constexpr int gun2_price = 500;
/** What the room writes under "shop_gun7" when it sells gun 2. */
inline constexpr int gun2_owned = 99;

/** Every value from `from` to `to` (on the ladder's steps) costs `price` to raise. */
struct PriceBand {
    int from, to, price;
};

/**
 * One upgradable value: where it starts, what one upgrade adds, where it stops, and
 * the price of raising each value below the cap. A value the bands leave out (one the
 * upgrades from the start cannot reach) has no price and is never offered.
 */
struct Ladder {
    int start, step, cap;
    std::span<const PriceBand> bands;

    /** The price of raising value by one step, or none (at or past the cap, off the ladder). */
    std::optional<int> price(int value) const;
};

// One line per price band: a price change is a change of one line here.
inline constexpr std::array<PriceBand, 4> gun1_prices{{
    {14, 14, 100},
    {16, 22, 200},
    {24, 28, 300},
    {30, 30, 500},
}};
inline constexpr std::array<PriceBand, 4> gun2_prices{{
    {16, 16, 100},
    {18, 22, 200},
    {24, 28, 300},
    {30, 42, 500},
}};
inline constexpr std::array<PriceBand, 3> gun3_prices{{
    {30, 36, 200},
    {38, 44, 300},
    {46, 66, 500},
}};
inline constexpr std::array<PriceBand, 3> gun4_prices{{
    {40, 44, 200},
    {46, 58, 300},
    {60, 86, 500},
}};
inline constexpr std::array<PriceBand, 4> heart_prices{{
    {1, 1, 100},
    {2, 2, 500},
    {3, 3, 1000},
    {4, 4, 2000},
}};
inline constexpr std::array<PriceBand, 3> bomb_prices{{
    {30, 30, 100},
    {60, 60, 600},
    {90, 90, 1200},
}};

/** Guns 1 to 4 (index gun - 1): damage from its default up by 2 to its cap. */
inline constexpr std::array<Ladder, gun_count> gun_ladders{{
    {14, 2, 32, gun1_prices},
    {16, 2, 44, gun2_prices},
    {30, 2, 68, gun3_prices},
    {40, 2, 88, gun4_prices},
}};
/** Maximum health, 1 up to 5. */
inline constexpr Ladder heart_ladder{1, 1, 5, heart_prices};
/** Bomb damage, 30 up to 120. */
inline constexpr Ladder bomb_ladder{30, 30, 120, bomb_prices};

/** The ladder of an item 1 to 6, or null for anything else. */
const Ladder* ladder_of(int item);

/** An upgrade item's current value: a gun's stored damage (its default when missing),
 * the maximum health or the bomb damage. 0 for anything but items 1 to 6. */
int current_value(int item);

/** Whether gun 1 to 4 is owned in this room: gun 2 once "shop_gun7" exists, the rest always. */
bool gun_owned(int gun);

/** The item the room opens on for a carried gun: the gun itself, or gun 1 for a rack gun. */
int item_of_carried_gun(int gun_num);

/** What raising an item costs now; none when it is not offered (not owned, capped, no price). */
std::optional<int> upgrade_price(int item);

/** Raises the item one step and writes its key (the caller saves). */
void apply_upgrade(int item);

}  // namespace game::upgrade
