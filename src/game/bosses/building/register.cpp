/*
 * Enters the building fight's types in the registry under string names. The names are separate
 * from the C++ types, so renaming a class leaves its registered name as it was. One class,
 * boss_building_still, serves two names that differ in their picture.
 */
#include "game/bosses/building/register.h"

#include "game/bosses/building/boss_building_1.h"
#include "game/bosses/building/boss_building_canon.h"
#include "game/bosses/building/boss_building_canon12.h"
#include "game/bosses/building/boss_building_explotion1.h"
#include "game/bosses/building/boss_building_gun.h"
#include "game/bosses/building/building_shots.h"
#include "game/level/trap_spine.h"

namespace game {

void register_building(eng::Registry& r) {
    r.add<boss_building_1, trap_spine>("boss_building_1");
    // the parts that never take damage: name, picture
    r.add_variants<boss_building_still, trap_spine>(
        "boss_building_still", {
                                   {"boss_building_2", {"spr_building_top"}},
                                   {"boss_building_canon11", {"spr_building_rail"}},
                               });
    // The gun and both cannons are added with trap_spine, like the building itself; the wrecks,
    // explosions and shots further down are added without it.
    r.add<boss_building_gun, trap_spine>("boss_building_gun");
    r.add<boss_building_gun1_explotion>("boss_building_gun1_explotion");
    r.add<boss_building_canon, trap_spine>("boss_building_canon");
    r.add<boss_building_canon12, trap_spine>("boss_building_canon12");
    r.add<boss_building_gun1_explotion1>("boss_building_gun1_explotion1");
    r.add<boss_building_explotion1>("boss_building_explotion1");
    r.add<boss_bullet21>("boss_bullet21");
    r.add<boss_building_object175>("boss_building_object175");
}

}  // namespace game
