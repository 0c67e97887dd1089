/*
 * Gathers the boss registrations into one call and forwards a room's check to the tank and final
 * arena rules. The checks run in that order, so an error thrown for the tank's arena ends the call
 * first.
 */
#include "game/bosses/register.h"

#include "game/bosses/building/register.h"
#include "game/bosses/drill/register.h"
#include "game/bosses/final/final_arena.h"
#include "game/bosses/final/register.h"
#include "game/bosses/framework/register.h"
#include "game/bosses/tank/register.h"
#include "game/bosses/tank/tank_arena.h"
#include "game/bosses/wheel/register.h"

namespace game {

void register_bosses(eng::Registry& r) {
    register_boss_framework(r);
    register_wheel(r);
    register_tank(r);
    register_final_boss(r);
    register_drill(r);
    register_building(r);
}

void check_boss_arenas(const eng::RoomData& room, const eng::Registry& r) {
    check_tank_arenas(room, r);
    check_final_arena(room, r);
}

}  // namespace game
