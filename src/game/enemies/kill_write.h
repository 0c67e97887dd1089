#pragma once

namespace eng {
class Game;
class Instance;
}  // namespace eng

namespace game {

/**
 * The kill write of lasers, carts, the ufo beam and trap shells: the first live enemy
 * and the first knocked-out form whose boxes meet the rectangle get hp = -1, and die
 * by their own death rule at their next step. Returns how many were written. An enemy
 * that writes it passes itself as notme.
 */
int kill_write(eng::Game& g, double x1, double y1, double x2, double y2,
               const eng::Instance* notme = nullptr);

/**
 * The same for a killer that is spent on its first victim: the first live enemy whose
 * box meets the rectangle, or failing one the first knocked-out form, gets hp = -1.
 * Returns how many were written (0 or 1).
 */
int kill_write_first(eng::Game& g, double x1, double y1, double x2, double y2);

}  // namespace game
