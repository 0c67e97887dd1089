#include "game/enemies/hoppers/register.h"

#include "game/enemies/hoppers/hopper.h"
#include "game/enemies/hoppers/obj_squid_trap.h"

namespace game {

void register_hoppers(eng::Registry& r) {
    r.add_variants<obj_hopper, obj_dog>(
        "obj_hopper",
        {
            // name, hp, walk, leap, leap sound, knocked out, drowns only falling
            {"obj_spring",
             {160, "spring_run", "spring_jump", "s_spring_jump", "obj_spring_flip", false}},
            {"obj_squid",
             {180, "spr_squid_run", "spr_squid_jump", "s_squid_jump", "obj_squid_flip", true}},
        });
    r.add_variants<obj_hopper_flip, enemi_flip_parent>(
        "obj_hopper_flip", {
                               // name, sprite, gets up as
                               {"obj_spring_flip", {"spring_flip", "obj_spring"}},
                               {"obj_squid_flip", {"spr_squid_flip", "obj_squid"}},
                           });
    // name, watched x range, the squid's walk and first frame (-1: the leap's last)
    r.add_variants<obj_squid_trap>("obj_squid_trap", {-80, 0, -1, -1},
                                   {
                                       {"obj_squid_trap_behide", {32, 80, 1, 1}},
                                       {"obj_squid_trap_behide_moveingx", {25, 80, 1, 1}},
                                   });
}

}  // namespace game
