/*
 * Enters the base walker, the parent of the knocked-out forms, the death burst and the hp markers
 * in the registry.
 */
#include "game/enemies/register.h"

#include "game/enemies/enemi_flip_parent.h"
#include "game/enemies/obj_dog.h"
#include "game/enemies/obj_dog_die_effect.h"
#include "game/enemies/obj_hp.h"

namespace game {

// Each marker row pairs a kind name with the amount that obj_hp reads back through its variant, so
// another marker needs a new row and no new class.
void register_enemies(eng::Registry& r) {
    r.add<obj_dog>("obj_dog");
    r.add<enemi_flip_parent>("enemi_flip_parent");
    r.add<obj_dog_flip, enemi_flip_parent>("obj_dog_flip");
    r.add<obj_dog_die_effect>("obj_dog_die_effect");
    // There is no marker for 90.
    r.add_variants<obj_hp>("obj_hp", {{"obj_hp_120", {120}},
                                      {"obj_hp_110", {110}},
                                      {"obj_hp_100", {100}},
                                      {"obj_hp_80", {80}},
                                      {"obj_hp_70", {70}},
                                      {"obj_hp_60", {60}},
                                      {"obj_hp_50", {50}},
                                      {"obj_hp_40", {40}}});
}

}  // namespace game
