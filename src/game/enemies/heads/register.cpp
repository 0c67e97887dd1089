/*
 * Registers the heads, the nup pair and the ambushes under their string names. The ambushes are
 * one class entered twice, told apart by their data alone.
 */
#include "game/enemies/heads/register.h"

#include "game/enemies/heads/obj_nup.h"
#include "game/enemies/heads/spine_head_trap.h"
#include "game/enemies/heads/spine_heads.h"

namespace game {

void register_heads(eng::Registry& r) {
    r.add<obj_spine_head, obj_dog>("obj_spine_head");
    r.add<obj_spine_head_jump, obj_dog>("obj_spine_head_jump");
    r.add<obj_nup, obj_dog>("obj_nup");
    r.add<obj_nup_flip, enemi_flip_parent>("obj_nup_flip");
    // Offsets are added to the ambush's x: at x = 100 the first watches columns 68 to 100, the
    // second 116 to 164.
    r.add_variants<spine_head_trap>("spine_head_trap", {
                                                           // name, trigger columns from its x
                                                           {"obj_spine_head_trap", {-32, 0}},
                                                           {"obj_spine_head_trap_behide", {16, 64}},
                                                       });
}

}  // namespace game
