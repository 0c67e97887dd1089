/*
 * Ties kind names to the cannon and shell classes, one row of parameters per name, so kinds of one
 * class differ only in data. Rows point to other kinds by name: a cannon creates its shell from
 * that name when it launches, and a stomped shell creates its knocked-down form the same way.
 * Renaming a kind here therefore means changing each row that mentions it.
 */
#include "game/enemies/cannons/register.h"

#include "game/enemies/cannons/obj_canon_trap_bullet.h"
#include "game/enemies/cannons/wall_canon.h"
#include "game/enemies/cannons/wall_canon_bullet.h"

namespace game {

void register_cannons(eng::Registry& r) {
    r.add_variants<wall_canon_bullet, obj_dog>(
        "wall_canon_bullet", {
                                 // name, direction, knocked down as
                                 {"wall_canon_bullet_r", {1, "wall_canon_bullet_flip_r"}},
                                 {"wall_canon_bullet_L", {-1, "wall_canon_bullet_flip_L"}},
                             });
    // The direction must match the crawling shell that names this kind, because the new form takes
    // its facing and the side its body lies on from its own row, not from the shell it replaces.
    r.add_variants<wall_canon_bullet_flip, enemi_flip_parent>(
        "wall_canon_bullet_flip", {
                                      {"wall_canon_bullet_flip_r", {1}},
                                      {"wall_canon_bullet_flip_L", {-1}},
                                  });
    r.add<obj_canon_trap_bullet>("obj_canon_trap_bullet");

    constexpr const char* right = "wall_canon_bullet_r";
    constexpr const char* left = "wall_canon_bullet_L";
    // A null shell name makes launch drop the trap shell and also selects the spr_wall_canon1
    // picture at creation.
    constexpr const char* trap = nullptr;
    // The jump-on cannons firing right keep a repeat of 100 whatever their time.
    r.add_variants<wall_canon>("wall_canon",
                               {
                                   // name, time, first, repeat, shell, facing, sound
                                   {"wall_canon_R", {100, 50, 100, right, 1, true}},
                                   {"wall_canon_L", {100, 100, 100, left, -1, true}},
                                   {"wall_canon_L_jump_on", {80, 80, 80, left, -1, true}},
                                   {"wall_canon_Ldelay200", {200, 200, 200, left, -1, true}},
                                   {"wall_canon_Ldelay300", {300, 300, 300, left, -1, true}},
                                   {"wall_canon_R_jump_on", {80, 40, 100, right, 1, true}},
                                   {"wall_canon_R_jump_on_60_", {60, 30, 100, right, 1, true}},
                                   {"wall_canon_R1", {100, 50, 100, trap, 1, false}},
                                   {"wall_canon_L1", {100, 100, 100, trap, -1, false}},
                               });
}

}  // namespace game
