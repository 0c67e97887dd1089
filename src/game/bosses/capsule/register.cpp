/*
 * Adds the exit capsule to the registry together with menu_help, its base class.
 */
#include "game/bosses/capsule/register.h"

#include "game/bosses/capsule/boss_building_canon1.h"

namespace game {

void register_capsule(eng::Registry& r) {
    r.add<boss_building_canon1, menu_help>("boss_building_canon1");
}

}  // namespace game
