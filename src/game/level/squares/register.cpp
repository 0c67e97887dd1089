#include "game/level/squares/register.h"

#include "game/level/squares/trap_cross.h"
#include "game/level/squares/trap_fire1.h"
#include "game/level/squares/trap_gear.h"
#include "game/level/squares/trap_square.h"
#include "game/level/trap_spine.h"

namespace game {

void register_squares(eng::Registry& r) {
    // trap_square is placed itself and gathers the other five for queries.
    // name, start angle, degrees per step, big core
    r.add_variants<trap_square, trap_spine>("trap_square", {0, 10, false},
                                            {
                                                {"trap_square_90", {90, 10, false}},
                                                {"trap_square1", {0, 10, true}},
                                                {"trap_square11_90", {90, 10, true}},
                                                {"trap_square11", {180, -10, true}},
                                                {"trap_square1r_90", {90, -10, true}},
                                            });
    // The pair is a family for queries only; it is never placed itself.
    r.add_variants<trap_gear, trap_spine>("trap_gear", {
                                                           // name, px per step
                                                           {"trap_gear_go_right", {1}},
                                                           {"trap_gear_go_left", {-1}},
                                                       });
    r.add<trap_cross, trap_spine>("trap_cross");
    r.add<trap_cross_delay_100, trap_spine>("trap_cross_delay_100");
    r.add<trap_cross_line, trap_spine>("trap_cross_line");
    r.add<trap_fire1, trap_spine>("trap_fire1");
}

}  // namespace game
