/*
 * Registers the standing dog and both tutorial dogs, the knocked-out one with enemi_flip_parent
 * instead of obj_dog.
 */
#include "game/enemies/stay/register.h"

#include "game/enemies/stay/obj_dog1.h"
#include "game/enemies/stay/obj_dog_stay.h"

namespace game {

void register_stay(eng::Registry& r) {
    r.add<obj_dog_stay, obj_dog>("obj_dog_stay");
    r.add<obj_dog1, obj_dog>("obj_dog1");
    r.add<obj_dog_flip1, enemi_flip_parent>("obj_dog_flip1");
}

}  // namespace game
