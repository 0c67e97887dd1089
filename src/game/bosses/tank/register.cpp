/*
 * Ties the tank fight's classes to the kind names under which the engine's registry holds them.
 * The names are plain strings, and tank_arena.cpp looks up a room's placed kinds by such strings,
 * so a changed spelling here no longer matches a room that uses the old one.
 */
#include "game/bosses/tank/register.h"

#include "game/bosses/tank/boss_tank_explotion.h"
#include "game/bosses/tank/boss_tank_guns.h"
#include "game/bosses/tank/boss_tank_mob.h"
#include "game/bosses/tank/boss_tank_shots.h"
#include "game/bosses/tank/boss_tank_whele_down.h"
#include "game/bosses/tank/boss_tank_wheleup.h"
#include "game/enemies/obj_dog.h"
#include "game/level/trap_spine.h"

namespace game {

void register_tank(eng::Registry& r) {
    r.add<boss_bullet2>("boss_bullet2");
    r.add<boss_bullet3>("boss_bullet3");
    r.add<boss_bullet_b_1>("boss_bullet_b_1");
    r.add<boss_bullet_b_2>("boss_bullet_b_2");
    r.add<boss_tank_dau, trap_spine>("boss_tank_dau");
    r.add<boss_tank_explotion>("boss_tank_explotion");
    r.add<boss_tank_mob, obj_dog>("boss_tank_mob");
    r.add<boss_tank_mob_flip>("boss_tank_mob_flip");
    r.add<boss_tank_than, trap_spine>("boss_tank_than");
    r.add<boss_tank_whele_down, trap_spine>("boss_tank_whele_down");
    r.add<boss_tank_wheleup, trap_spine>("boss_tank_wheleup");
    using P = tank_wreck_piece::Params;
    // One class serves four names, and the Params beside each name set that variant's sprite and
    // settings, so a further piece needs a row here and no new class.
    r.add_variants<tank_wreck_piece>("tank_wreck_piece",
                                     {{"object156", P{"spr_tank_wreck_turret", -1, true, false}},
                                      {"object1561", P{"spr_tank_wreck_track", -1, false, false}},
                                      {"object15611", P{"spr_tank_wreck_smoke", 1, false, false}},
                                      {"object156111", P{"spr_tank_wreck_hatch", 2, false, true}}});
}

}  // namespace game
