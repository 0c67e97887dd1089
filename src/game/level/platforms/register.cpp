/*
 * Ties each platform name used by the rooms to its class, its family and, for the plain movers, a
 * row of axis, first speed and start rule. The classes read their row back when they are created
 * and stepped.
 */
#include "game/level/platforms/register.h"

#include "game/level/block.h"
#include "game/level/platforms/trap_float.h"
#include "game/level/platforms/trap_move.h"
#include "game/level/platforms/trap_swing_loxo.h"

namespace game {

void register_platforms(eng::Registry& r) {
    using Axis = trap_move::Axis;
    using Start = trap_move::Start;
    // trap_move_y_auto1 has no behaviour of its own: it is trap_move_y_auto again.
    r.add_variants<trap_move, block>(
        "trap_move", {{"trap_move_y_auto", {Axis::vertical, 0.7, Start::at_once}},
                      {"trap_move_y_auto_up", {Axis::vertical, -0.7, Start::at_once}},
                      {"trap_move_y_auto1", {Axis::vertical, 0.7, Start::at_once}},
                      {"trap_move_x_auto", {Axis::horizontal, 0.7, Start::at_once}},
                      {"trap_move_x_active", {Axis::horizontal, 0.7, Start::on_stand}},
                      {"trap_move_y_down_active", {Axis::vertical, 0.7, Start::after_stand}}});
    // Needs no row above because its class overrides params(); it comes after trap_move, the
    // family it joins.
    r.add<trap_move_x_boss, trap_move>("trap_move_x_boss");
    r.add<trap_float, block>("trap_float");
    r.add<trap_swing_loxo, block>("trap_swing_loxo");
}

}  // namespace game
