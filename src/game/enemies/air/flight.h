#pragma once
#include "engine/core/game.h"
#include "game/enemies/enemy.h"

class char_;

namespace game::air {

/**
 * The soldier a flyer may aim at: alive with hearts left and inside the room. A dead
 * soldier waits outside the room until a revive; he is null here, so no flyer fires at
 * him or picks a spot by him.
 */
char_* target(eng::Game& g);

/** Whether a key is held on the keyboard (touch keys press the same codes) or the chosen pad. */
bool held(eng::Game& g, int key, int pad_button);

/** Ground or a flyers' turn marker in the one-pixel band beside side dir (+1 right). */
bool turn_beside(const Enemy& e, double dir);

/** A flyers' turn marker on the line, or null. */
eng::Instance* marker_on_line(const eng::Instance& e, double x1, double y1, double x2, double y2);

/**
 * A flyer's body: a w x h box whose centre sits cy px below the origin. It moves only as
 * it is told, so it holds its height without pushing against gravity and rises out of
 * whatever it lay on.
 */
void make_flyer_body(Enemy& e, double w, double h, double cy);

/** Below cruise_y it rises one pixel and returns true; it keeps its sideways velocity. */
bool climb(Enemy& e, double cruise_y);

/** At cruise_y, flying sideways at vx. */
void hold(Enemy& e, double cruise_y, double vx);

}  // namespace game::air
