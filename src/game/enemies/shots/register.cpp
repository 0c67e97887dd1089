/*
 * Enters the shared muzzle, straight shot, spark and bursts in the registry, each under a name
 * spelled exactly like its class, obj_bong_bullet_effcet included.
 */
#include "game/enemies/shots/register.h"

#include "game/enemies/shots/straight_shot.h"

namespace game {

void register_shots(eng::Registry& r) {
    r.add<obj_canon_bullet>("obj_canon_bullet");
    r.add<obj_canon_bullet1>("obj_canon_bullet1");
    r.add<obj_canon_bullet2>("obj_canon_bullet2");
    r.add<obj_copter_explo>("obj_copter_explo");
    r.add<obj_canon_fire_bullet_effect>("obj_canon_fire_bullet_effect");
    r.add<obj_bong_bullet_effcet>("obj_bong_bullet_effcet");
}

}  // namespace game
