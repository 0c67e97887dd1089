/*
 * Adds the boss-arena door to the registry under its creation name.
 */
#include "game/level/gate/register.h"

#include "game/level/gate/trap_door.h"

namespace game {

void register_gate(eng::Registry& r) {
    r.add<trap_door>("trap_door");
}

}  // namespace game
