#include "game/startup/register.h"

#include "game/startup/fades.h"
#include "game/startup/music_controll.h"
#include "game/startup/system_load.h"

namespace game {

void register_startup(eng::Registry& r) {
    r.add<add_black>("add_black");
    r.add<enter_room_black>("enter_room_black");
    r.add<music_controll>("music_controll");
    r.add<object2671>("object2671");
    r.add<room_go_to_black>("room_go_to_black");
    r.add<system_load>("system_load");
}

}  // namespace game
