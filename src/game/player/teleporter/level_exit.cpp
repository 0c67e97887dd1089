#include "game/player/teleporter/level_exit.h"

#include "engine/core/game.h"
#include "game/startup/coins.h"
#include "game/startup/save_store.h"

namespace game {

int next_room(const eng::Game& g) {
    int here = g.room_index();
    if (here < 0) return -1;
    // a level of the order that is not built yet is no next room
    int next = here + 1;
    return g.room_exists(next) ? next : -1;
}

void save_level_exit(int next) {
    SaveStore& store = save_store();
    store.set(save_key::Save_Room, next);
    coins_store(store);
    store.save();
}

}  // namespace game
