#pragma once
// Helpers for the flyers' tests: a soldier to aim at, placing, sheets' lengths.
#include <string>

#include "enemies/enemy_room.h"
#include "enemies/still_soldier.h"
#include "game/enemies/air/copter.h"
#include "game/enemies/air/jet.h"

namespace air_test {

using enemy_test::World;

/** A world whose soldier kind also has the still stand-in (place none by 'P' to use it). */
World still_world(const std::vector<std::string>& rows,
                  const std::map<char, std::string>& extra = {});

/** A soldier that never moves, with the real soldier's box, feet at (x, feet). */
enemy_test::still_soldier& still_soldier_at(World& w, double x, double feet);

/** Moves an instance and its body to (x, y). */
void place(eng::Instance& i, double x, double y);

obj_jet& jet_at(World& w, double x, double y);
obj_copter& copter_at(World& w, const std::string& kind, double x, double y);

/** How many steps one play of a sheet lasts, as the sprite index gives it. */
int sheet_steps(World& w, const std::string& sprite);

/** Whether the instance behind the handle still exists. */
bool exists(World& w, eng::Handle h);

}  // namespace air_test
