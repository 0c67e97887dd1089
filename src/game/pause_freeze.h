#pragma once

namespace eng {
class Instance;
}

namespace game {

/**
 * The pause freeze of a level object with a body: while the game is paused it turns
 * its body off and deactivates itself, returning true; otherwise its body is on.
 */
bool pause_freeze(eng::Instance& self);

}  // namespace game
