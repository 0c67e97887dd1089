#pragma once

namespace eng {
class Instance;
}

namespace game {

/**
 * The one water rule for everything that can fall: a `watter` tile at the
 * tester's origin makes a splash at (x, the tile's y), depth 101, and removes
 * the tester. Returns true when it splashed; the caller then stops its step
 * (the tester is already destroyed). Kinds that must not be removed (the
 * player) use water_at and watter_splash instead.
 */
bool splash_if_in_water(eng::Instance& tester);

/** Same rule at another point (x, y): the splash stands at that x. */
bool splash_if_in_water(eng::Instance& tester, double x, double y);

/** The `watter` tile at room point (x, y), or null; the caller's own test. */
eng::Instance* water_at(const eng::Instance& asker, double x, double y);

/** Makes a splash effect at (x, y) at depth 101 without removing anything. */
void watter_splash(eng::Instance& maker, double x, double y);

}  // namespace game
