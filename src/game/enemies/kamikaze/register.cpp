/*
 * Registers the bomb under the obj_dog family and the blast as a plain instance.
 */
#include "game/enemies/kamikaze/register.h"

#include "game/enemies/kamikaze/obj_bomb.h"
#include "game/enemies/kamikaze/obj_bomb_explo.h"

namespace game {

void register_kamikaze(eng::Registry& r) {
    r.add<obj_bomb, obj_dog>("obj_bomb");
    r.add<obj_bomb_explo>("obj_bomb_explo");
}

}  // namespace game
