#pragma once
// Helpers for the spiked heads, the nup and the ambushes in small text rooms.
#include <string>

#include "enemies/enemy_room.h"
#include "game/enemies/enemy.h"
#include "game/player/char_.h"

namespace heads_test {

using enemy_test::Tally;
using enemy_test::World;

inline game::Enemy& enemy(eng::Instance* i) {
    return *dynamic_cast<game::Enemy*>(i);
}

/** Removed instances are freed at the end of a phase, so liveness goes by handle. */
inline bool exists(World& w, eng::Handle h) {
    return w.game().get(h) != nullptr;
}

/** Moves an instance, body and all, so its box's top-left corner is at (left, top). */
void put(eng::Instance& i, double left, double top);

/** The soldier, once he has control, with three hearts. */
char_& ready_soldier(World& w);

/** Lifts the soldier 40 px and lets him fall for a step. */
void drop_soldier(World& w, char_& p);

/** His box's last pixel row. */
double last_row(const eng::Instance& i);

/** How many times the named sound was asked for, and whether always at priority. */
int sounds(World& w, const std::string& name, int priority);

bool sprite_is(const eng::Instance& i, const char* name);

}  // namespace heads_test
