#pragma once

namespace game {

class SaveStore;

/**
 * The coin pair: global.coina is the balance the player sees and spends;
 * global.coinb moves with it by a fixed fraction, so an edited balance no
 * longer matches its twin.
 */
inline constexpr double coin_twin_fraction = 0.125;

/** Credits (amount > 0) or debits (amount < 0) both coins. */
void coin_change(double amount);
/** Whether global.coina still equals its twin times 1 / coin_twin_fraction. */
bool coins_match();
/** Puts "coina" and "coinb" into the store; the caller saves. */
void coins_store(SaveStore& store);
/** Reads both back from the store (their defaults when missing). */
void coins_load(const SaveStore& store);

}  // namespace game
