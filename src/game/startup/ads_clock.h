#pragma once

namespace eng {
class Game;
}

namespace game {

/** Starts the advert clock: 0 for a returning player, -10 on a first start; interval 45. */
void ads_clock_start(eng::Game& g);
/** Adds the last frame's seconds while the clock is at most the interval + 1. */
void ads_clock_advance(eng::Game& g);
/** Shows an interstitial when one is due and allowed; never waits. */
void interstitial_gate(eng::Game& g);

}  // namespace game
