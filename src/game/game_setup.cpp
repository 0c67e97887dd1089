#include "game/game_setup.h"

#include <cstdio>

#include "game/globals.h"
#include "game/startup/register.h"

namespace game {

const std::vector<std::string>& room_order() {
    static const std::vector<std::string> order = [] {
        std::vector<std::string> rooms(53);
        rooms[0] = "room_start";
        rooms[1] = "shop";
        rooms[2] = "upgrade";
        rooms[3] = "cover";
        // 4 is only the teleport fade's default target, which every caller replaces
        rooms[5] = "Level_0";
        for (int n = 1; n <= 46; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "Level_%02d", n);
            rooms[5 + n] = name;
        }
        rooms[52] = "tutorial";
        return rooms;
    }();
    return order;
}

eng::GameHooks hooks() {
    eng::GameHooks h;
    // Subsystem folders add their register functions here, in a fixed order.
    h.register_kinds = [](eng::Registry& r) { register_startup(r); };
    h.boot_kinds = {"system_load"};
    h.reset_globals = [] { global = Globals{}; };
    h.globals_fields = [](eng::FieldVisitor& v) { global.fields(v); };
    h.room_order = room_order();
    h.extra_rooms = {"room0"};
    return h;
}

}  // namespace game
