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

}  // namespace game
