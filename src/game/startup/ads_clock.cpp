/*
 * Counts seconds in global.ads_count and, once they pass the interval, shows an interstitial and
 * restarts the count from 0.
 */
#include "game/startup/ads_clock.h"

#include "engine/core/game.h"
#include "engine/outside/adverts.h"
#include "game/globals.h"
#include "game/startup/save_store.h"

namespace game {

void ads_clock_start(eng::Game&) {
    // Starting at -10, a first session needs over 55 counted seconds before an advert is due, not
    // 45.
    global.ads_count = save_store().has(save_key::coina) ? 0 : -10;
    global.ads_count_max = 45;
}

void ads_clock_advance(eng::Game& g) {
    // The gate needs a count strictly above 45, so counting must run slightly past it before it
    // stops.
    if (global.ads_count <= global.ads_count_max + 1) global.ads_count += g.delta_time();
}

void interstitial_gate(eng::Game& g) {
    if (!(global.ads_count > global.ads_count_max && global.ads == 1)) return;
    eng::Adverts& ads = g.adverts();
    if (ads.interstitial_status() == "Ready") {
        ads.show_interstitial();
        global.ads_count = 0;
    } else if (g.system() == eng::System::ios) {
        ads.fallback_show(global.AdColony_ZoneID);
        global.ads_count = 0;
    }
    // Android without a ready advert keeps the clock, so the next occasion tries again
}

}  // namespace game
