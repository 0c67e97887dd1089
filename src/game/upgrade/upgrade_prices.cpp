/*
 * Works out what an item's next upgrade costs and applies it. A price comes from the item's ladder
 * and its current value; apply_upgrade() then raises that value by one step, which moves the next
 * lookup along the ladder.
 */
#include "game/upgrade/upgrade_prices.h"

#include "game/globals.h"
#include "game/startup/save_store.h"

namespace game::upgrade {

std::optional<int> Ladder::price(int value) const {
    // Only whole steps from the start have a price: with start 10 and step 5, a value of 12 leaves
    // 2 and gets none.
    if (value < start || value >= cap || (value - start) % step != 0) return std::nullopt;
    for (const PriceBand& b : bands)
        if (value >= b.from && value <= b.to) return b.price;
    return std::nullopt;
}

const Ladder* ladder_of(int item) {
    if (item >= 1 && item <= gun_count) return &gun_ladders[item - 1];
    if (item == heart_item) return &heart_ladder;
    if (item == bomb_item) return &bomb_ladder;
    return nullptr;
}

int current_value(int item) {
    // Gun damage is read from the store, while the heart and bomb are read from globals.
    if (item >= 1 && item <= gun_count)
        return static_cast<int>(save_store().get(gun_damage_key(item)));
    if (item == heart_item) return global.char_hp;
    if (item == bomb_item) return global.boom_dame;
    return 0;
}

bool gun_owned(int gun) {
    if (gun == 2) return save_store().has(save_key::shop_gun7);
    return gun >= 1 && gun <= gun_count;
}

int item_of_carried_gun(int gun_num) {
    // the rack's own guns are carried only until the next start, which gives back gun 1
    return gun_num >= 1 && gun_num <= gun_count ? gun_num : 1;
}

std::optional<int> upgrade_price(int item) {
    const Ladder* l = ladder_of(item);
    if (!l) return std::nullopt;
    // ladder_of() has already refused items below 1, so the upper bound alone picks out the guns.
    if (item <= gun_count && !gun_owned(item)) return std::nullopt;
    return l->price(current_value(item));
}

void apply_upgrade(int item) {
    const Ladder* l = ladder_of(item);
    if (!l) return;
    SaveStore& store = save_store();
    // Neither cap nor price is tested here, so callers must have got a price first.
    const int next = current_value(item) + l->step;
    if (item <= gun_count) {
        store.set(gun_damage_key(item), next);
    } else if (item == heart_item) {
        global.char_hp = next;
        store.set(save_key::hp, next);
    } else {
        global.boom_dame = next;
        store.set(save_key::bomb_dame, next);
    }
}

}  // namespace game::upgrade
