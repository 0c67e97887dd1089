/*
 * Ties the player's classes, from the soldier and the pause menu to the respawn, camera and death
 * objects, to their kind names in the registry it is given. The names equal the class names,
 * except that char_ and pause_ drop their trailing underscore.
 */
#include "game/player/register.h"

#include "game/player/char_.h"
#include "game/player/char_draw_gui.h"
#include "game/player/death/ads_reward.h"
#include "game/player/death/char_die.h"
#include "game/player/death/death_photo.h"
#include "game/player/pause.h"
#include "game/player/respawn/respawn.h"
#include "game/player/respawn/screan_move.h"
#include "game/player/respawn/shake.h"

namespace game {

void register_player(eng::Registry& r) {
    r.add<char_>("char");
    r.add<char_draw_gui>("char_draw_gui");
    r.add<pause_>("pause");
    r.add<blacktrack_setview>("blacktrack_setview");
    r.add<char_teleport_effect>("char_teleport_effect");
    r.add<shake>("shake");
    r.add<shake1>("shake1");
    r.add<obj_screan_move>("obj_screan_move");
    r.add<char_die>("char_die");
    r.add<ads_reward>("ads_reward");
    r.add<char_take_picture>("char_take_picture");
}

}  // namespace game
