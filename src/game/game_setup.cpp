/*
 * Puts together the hooks through which the engine runs this game: which kinds exist, what is
 * created at boot, how the globals are reset and listed, and which rooms there are. hooks() only
 * fills in the structure; the engine calls the functions stored in it later.
 */
#include "game/game_setup.h"

#include <cstdio>

#include "game/bosses/capsule/register.h"
#include "game/bosses/register.h"
#include "game/enemies/air/register.h"
#include "game/enemies/cannons/register.h"
#include "game/enemies/guns/register.h"
#include "game/enemies/heads/register.h"
#include "game/enemies/hoppers/register.h"
#include "game/enemies/kamikaze/register.h"
#include "game/enemies/mortars/register.h"
#include "game/enemies/register.h"
#include "game/enemies/shots/register.h"
#include "game/enemies/spiders/register.h"
#include "game/enemies/stay/register.h"
#include "game/enemies/ufo/register.h"
#include "game/globals.h"
#include "game/headquarters/register.h"
#include "game/kind_check.h"
#include "game/level/carts/register.h"
#include "game/level/gate/register.h"
#include "game/level/lasers/register.h"
#include "game/level/platforms/register.h"
#include "game/level/register.h"
#include "game/level/squares/register.h"
#include "game/level/swings/register.h"
#include "game/level/water/register.h"
#include "game/player/register.h"
#include "game/player/teleporter/register.h"
#include "game/player/tutorial/register.h"
#include "game/player/weapons/register.h"
#include "game/shop/register.h"
#include "game/startup/register.h"
#include "game/upgrade/register.h"

namespace game {

const std::vector<std::string>& room_order() {
    // Built once, on the first call; later calls return the same list, so the reference stays
    // good.
    static const std::vector<std::string> order = [] {
        // A room's index is its number, so the places are fixed: inserting a name would shift the
        // rooms after it. A slot that is not filled below stays an empty string.
        std::vector<std::string> rooms(53);
        rooms[0] = "room_start";
        rooms[1] = "shop";
        rooms[2] = "upgrade";
        rooms[3] = "cover";
        // 4 is only the teleport fade's default target, which every caller replaces
        rooms[5] = "Level_0";
        for (int n = 1; n <= 46; ++n) {
            char name[16];
            // Two digits with a leading zero: n = 1 gives Level_01 at index 6 and n = 46 gives
            // Level_46 at index 51, right before the tutorial. Level_0, set above, has no padding.
            std::snprintf(name, sizeof name, "Level_%02d", n);
            rooms[5 + n] = name;
        }
        rooms[52] = "tutorial";
        return rooms;
    }();
    return order;
}

const std::vector<std::string>& boot_kinds() {
    static const std::vector<std::string> kinds{"system_load"};
    return kinds;
}

eng::GameHooks hooks() {
    eng::GameHooks h;
    // Subsystem folders add their register functions here, in a fixed order.
    h.register_kinds = [](eng::Registry& r) {
        register_startup(r);
        register_level(r);
        register_water(r);
        register_gate(r);
        register_carts(r);
        register_swings(r);
        register_lasers(r);
        register_squares(r);
        register_platforms(r);
        register_player(r);
        register_weapons(r);
        register_enemies(r);
        register_heads(r);
        register_stay(r);
        register_tutorial(r);
        register_kamikaze(r);
        register_hoppers(r);
        register_spiders(r);
        register_shots(r);
        register_cannons(r);
        register_air(r);
        register_guns(r);
        register_ufo(r);
        register_mortars(r);
        register_bosses(r);
        register_headquarters(r);
        register_teleporter(r);  // the level-end booth is a dialog member
        register_capsule(r);     // and so is the building's exit capsule
        register_shop(r);
        register_upgrade(r);
        // Stays last, so that every kind above is registered by the time the names are checked.
        check_kind_names(r);
    };
    h.boot_kinds = boot_kinds();
    // Assigns a whole fresh Globals, so a field added there returns to its default without a
    // change here.
    h.reset_globals = [] { global = Globals{}; };
    h.globals_fields = [](eng::FieldVisitor& v) { global.fields(v); };
    h.room_order = room_order();
    h.check_room = check_boss_arenas;
    // Named apart from the ordered list, so room0 has no index in room_order().
    h.extra_rooms = {"room0"};
    return h;
}

}  // namespace game
