/*
 * Turns a fall into water into a splash: it looks up a water tile at a point, puts the effect on
 * its surface and destroys the faller.
 */
#include "game/level/water/splash.h"

#include "engine/core/game.h"
#include "game/level/water/watter.h"
#include "game/level/water/watter_blast_effect.h"

namespace game {

namespace {

constexpr int splash_depth = 101;

}  // namespace

eng::Instance* water_at(const eng::Instance& asker, double x, double y) {
    return asker.collision_point<watter>(x, y, false, true);
}

void watter_splash(eng::Instance& maker, double x, double y) {
    eng::Instance* splash = maker.game().create<watter_blast_effect>(x, y);
    splash->depth = splash_depth;
}

bool splash_if_in_water(eng::Instance& tester, double x, double y) {
    // An instance already destroyed makes no second splash.
    if (!tester.alive()) return false;
    eng::Instance* water = water_at(tester, x, y);
    if (!water) return false;
    // The height comes from the tile, not the tested point: a hit at y 110 in a tile at 96
    // splashes at 96.
    watter_splash(tester, x, water->y);
    tester.destroy();
    return true;
}

bool splash_if_in_water(eng::Instance& tester) {
    return splash_if_in_water(tester, tester.x, tester.y);
}

}  // namespace game
