#include "game/enemies/air/register.h"

#include "game/enemies/air/copter.h"
#include "game/enemies/air/jet.h"
#include "game/enemies/air/jet_shots.h"

namespace game {

void register_air(eng::Registry& r) {
    r.add<obj_jet, obj_dog>("obj_jet");
    r.add<obj_jet_flip, enemi_flip_parent>("obj_jet_flip");
    r.add<obj_jet_explo>("obj_jet_explo");
    r.add<obj_jet_bullet1>("obj_jet_bullet1");
    r.add<obj_jet_bullet2>("obj_jet_bullet2");
    // hp, search depth, lead, aim period, rest, knocked out
    r.add_variants<obj_copter, obj_dog>(
        "obj_copter", {150, 64, 48, 20, 100, "obj_copter_flip"},
        {{"obj_copter_higher_4_x16", {100, 160, 64, 10, 60, "obj_copter_flip_higher"}}});
    // gets up as, spikes kill, halves hp
    r.add_variants<obj_copter_flip, enemi_flip_parent>(
        "obj_copter_flip", {"obj_copter", true, false},
        {{"obj_copter_flip_higher", {"obj_copter_higher_4_x16", false, true}}});
    r.add<obj_copter_boom>("obj_copter_boom");
}

}  // namespace game
