#include "game/startup/coins.h"

#include <cmath>

#include "game/globals.h"
#include "game/startup/save_store.h"

namespace game {

namespace {

// Scaling by an eighth is exact in binary, so each sum on coinb rounds exactly like
// the sum on coina at an eighth of the size: coinb stays coina / 8 to the bit and
// honest play can never drift. The tolerance is only a margin, far below one coin.
constexpr double ratio = 1.0 / coin_twin_fraction;
constexpr double tolerance = 0.01;
constexpr double relative_tolerance = 1e-9;

}  // namespace

void coin_change(double amount) {
    global.coina += amount;
    global.coinb += amount * coin_twin_fraction;
}

bool coins_match() {
    const double diff = std::fabs(global.coina - global.coinb * ratio);
    // A NaN difference compares false and so fails too.
    return diff <= tolerance + relative_tolerance * std::fabs(global.coina);
}

void coins_store(SaveStore& store) {
    store.set(save_key::coina, global.coina);
    store.set(save_key::coinb, global.coinb);
}

void coins_load(const SaveStore& store) {
    global.coina = store.get(save_key::coina);
    global.coinb = store.get(save_key::coinb);
}

}  // namespace game
