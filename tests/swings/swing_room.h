#pragma once
// Tiny rooms of pivots and swings for the real game, placed in the order given.
#include <string>
#include <vector>

#include "engine/core/game.h"

namespace swings_test {

struct Placed {
    std::string kind;
    double x, y;
};

/** A room 480 x 320 holding the objects in the order given. */
std::string room(const std::vector<Placed>& objects);

/** Live instances whose kind is exactly name. */
std::vector<eng::Instance*> named(eng::Game& g, const std::string& name);

/** The one live instance named so; fails the test when there is not exactly one. */
eng::Instance* only(eng::Game& g, const std::string& name);

}  // namespace swings_test
