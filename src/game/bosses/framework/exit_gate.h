#pragma once

namespace eng {
class Game;
}

namespace game::boss {

/**
 * Opens the arena's exit: the gate the room's map names by its object id (the boss's
 * `exit_gate` property, an object reference in the map). An id of 0, or one that is not a
 * gate in the room, opens nothing. Returns whether a gate was opened.
 */
bool open_exit_gate(eng::Game& g, int gate_id);

}  // namespace game::boss
