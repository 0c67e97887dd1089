/*
 * Binds the names of the splash, fade, music and title objects to their classes, so that one call
 * makes them all known to the registry.
 */
#include "game/startup/register.h"

#include "game/startup/fades.h"
#include "game/startup/music_controll.h"
#include "game/startup/system_load.h"
#include "game/startup/title/cover_setting.h"
#include "game/startup/title/share_for_gift.h"
#include "game/startup/title/title_screen.h"

namespace game {

void register_startup(eng::Registry& r) {
    r.add<add_black>("add_black");
    r.add<enter_room_black>("enter_room_black");
    r.add<music_controll>("music_controll");
    r.add<object2671>("object2671");
    // Code also creates this one by type, as the shop's BACK button does, and then sets room_go;
    // left unset, it leads to room 5.
    r.add<room_go_to_black>("room_go_to_black");
    r.add<system_load>("system_load");
    r.add<obj_button_start>("obj_button_start");
    r.add<object326>("object326");
    r.add<object327>("object327");
    r.add<object328>("object328");
    r.add<object376>("object376");
    r.add<cover_setting>("cover_setting");
    r.add<facebook_share>("facebook_share");
    r.add<facebook_claim>("facebook_claim");
}

}  // namespace game
