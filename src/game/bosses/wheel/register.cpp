/*
 * Registers the object kinds of the wheel fight, each under a string equal to its class name.
 */
#include "game/bosses/wheel/register.h"

#include "game/bosses/wheel/boss_wheal_bullet.h"
#include "game/bosses/wheel/boss_wheal_death.h"
#include "game/bosses/wheel/boss_wheal_fire.h"
#include "game/bosses/wheel/boss_wheal_idle.h"
#include "game/bosses/wheel/boss_wheal_pilot.h"
#include "game/level/trap_spine.h"

namespace game {

void register_wheel(eng::Registry& r) {
    r.add<boss_wheal_bullet>("boss_wheal_bullet");
    r.add<boss_wheal_bullet_ex>("boss_wheal_bullet_ex");
    r.add<boss_wheal_death>("boss_wheal_death");
    // This kind and the idle one pass trap_spine as a second type, in the place where the flyers'
    // registration passes a base class.
    r.add<boss_wheal_fire, trap_spine>("boss_wheal_fire");
    r.add<boss_wheal_idle, trap_spine>("boss_wheal_idle");
    r.add<boss_wheal_pilot>("boss_wheal_pilot");
}

}  // namespace game
