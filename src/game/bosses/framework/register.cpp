/*
 * Registers the bullet's burst and the puff under the names by which they can be created.
 */
#include "game/bosses/framework/register.h"

#include "game/bosses/framework/boss_bullet3.h"
#include "game/bosses/framework/boss_explotion_effect.h"

namespace game {

void register_boss_framework(eng::Registry& r) {
    r.add<boss_bullet3>("boss_bullet3");
    r.add<boss_explotion_effect>("boss_explotion_effect");
}

}  // namespace game
