/*
 * Enters the drill fight's classes in the registry under their string names; a second template
 * argument names a parent kind, so both walking minions count as obj_dog and the knocked-out one
 * as enemi_flip_parent.
 */
#include "game/bosses/drill/register.h"

#include "game/bosses/drill/drill_boss.h"
#include "game/bosses/drill/drill_minions.h"

namespace game {

void register_drill(eng::Registry& r) {
    r.add<obj_spine_head_trap1>("obj_spine_head_trap1");
    r.add<boss_drill_jump>("boss_drill_jump");
    r.add<boss_drill_jump_shot>("boss_drill_jump_shot");
    r.add<boss_drill, obj_dog>("boss_drill");
    r.add<boss_drill_shot, obj_dog>("boss_drill_shot");
    r.add<boss_drill_flip, enemi_flip_parent>("boss_drill_flip");
    r.add<boss_drill_death>("boss_drill_death");
    r.add<boss_drill_death1>("boss_drill_death1");
    r.add<boss_drill_puttonrom>("boss_drill_puttonrom");
    r.add<boss_drill_efect>("boss_drill_efect");
}

}  // namespace game
