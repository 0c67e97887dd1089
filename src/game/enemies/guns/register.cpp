/*
 * Registers the walking gun and its knocked-out form under their string names.
 */
#include "game/enemies/guns/register.h"

#include "game/enemies/guns/obj_canon.h"

namespace game {

void register_guns(eng::Registry& r) {
    r.add<obj_canon, obj_dog>("obj_canon");
    r.add<obj_canon_flip, enemi_flip_parent>("obj_canon_flip");
}

}  // namespace game
