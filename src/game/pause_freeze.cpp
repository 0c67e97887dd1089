/*
 * Switches a level object and its physics body off together during a pause.
 */
#include "game/pause_freeze.h"

#include "engine/core/game.h"
#include "game/globals.h"

namespace game {

bool pause_freeze(eng::Instance& self) {
    if (global.c_gamepause == 1) {
        if (self.body) self.body->set_active(false);
        self.game().deactivate(self);
        return true;
    }
    // Runs on every unpaused call, so the first one after a pause turns the body back on.
    if (self.body) self.body->set_active(true);
    return false;
}

}  // namespace game
