#pragma once

namespace eng {
class Game;
}

namespace game {

/**
 * The room after the current one in the room order (after the last level, the tutorial
 * room), or -1 when there is none or it is not built yet.
 */
int next_room(const eng::Game& g);

/** A level left for room next: "Save_Room" and the coin pair are replaced and the store saved. */
void save_level_exit(int next);

}  // namespace game
