#include "game/enemies/ufo/register.h"

#include "game/enemies/ufo/obj_ufo.h"
#include "game/enemies/ufo/obj_ufo_flip.h"
#include "game/enemies/ufo/obj_ufo_trap.h"
#include "game/enemies/ufo/obj_ufo_up.h"

namespace game {

void register_ufo(eng::Registry& r) {
    r.add<obj_ufo, obj_dog>("obj_ufo");
    r.add<obj_ufo_up, obj_dog>("obj_ufo_up");
    r.add<obj_ufo_up_gone, obj_dog>("obj_ufo_up_gone");
    r.add<obj_ufo_flip, enemi_flip_parent>("obj_ufo_flip");
    // The ufo flies toward the soldier: from ahead it flies left, from behind right.
    r.add_variants<obj_ufo_trap>("obj_ufo_trap", obj_ufo_trap::Params{-1},
                                 {{"obj_ufo_trap_behide", {+1}}});
}

}  // namespace game
