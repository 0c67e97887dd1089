/*
 * Registers the booth, its back wall, the closing door and the beam under names equal to their
 * class names.
 */
#include "game/player/teleporter/register.h"

#include "game/player/teleporter/tele_effect.h"
#include "game/player/teleporter/tele_port_putton_room.h"

namespace game {

void register_teleporter(eng::Registry& r) {
    r.add<tele_port_putton_room, menu_help>("tele_port_putton_room");
    r.add<teleport_background>("teleport_background");
    r.add<tele_port_close>("tele_port_close");
    r.add<tele_effect>("tele_effect");
}

}  // namespace game
