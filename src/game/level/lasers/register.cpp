/*
 * Binds the names of the laser pieces to rows of parameters, so one class serves many pieces and
 * their differences are data. A piece reads its own row through params(): the group decides
 * whether the controller's switching reaches it, the emitter decides whether its creation brings
 * that controller, and the two sprites are what it shows on and off. A row that gives no off
 * sprite leaves its piece undrawn while it is off.
 */
#include "game/level/lasers/register.h"

#include "game/level/lasers/trap_laser.h"
#include "game/level/lasers/trap_laser_active.h"
#include "game/level/lasers/trap_laser_controll.h"

namespace game {

void register_lasers(eng::Registry& r) {
    using G = trap_laser::Group;
    using E = trap_laser::Emitter;
    // The two gate groups differ only in which half of the cycle they are on.
    r.add_variants<trap_laser>(
        "trap_laser",
        {
            // name, group, emitter, on, off
            {"trap_laser_top", {G::a, E::vertical, "spr_laser_on", "spr_laser_off"}},
            {"trap_laser_cent", {G::a, E::none, "spr_laser_cent"}},
            {"trap_laser_bot", {G::a, E::none, "spr_laser_on_bottom", "spr_laser_off_bottom"}},
            {"trap_laser_x", {G::a, E::horizontal, "spe_laser_x", "sprite355"}},
            {"trap_laser_x_cent", {G::a, E::none, "spe_laser_x_cent"}},
            {"trap_laser_x_end", {G::a, E::none, "spe_laser_x_x", "sprite3551"}},
            {"trap_laser_top_100", {G::b, E::vertical, "spr_laser_on", "spr_laser_off"}},
            {"trap_laser_cent_100", {G::b, E::none, "spr_laser_cent"}},
            {"trap_laser_bot_100", {G::b, E::none, "spr_laser_on_bottom", "spr_laser_off_bottom"}},
            {"trap_laser_x_100", {G::b, E::horizontal, "spe_laser_x", "sprite355"}},
            {"trap_laser_x_cent_100", {G::b, E::none, "spe_laser_x_cent"}},
            {"trap_laser_x_end_100", {G::b, E::none, "spe_laser_x_x", "sprite3551"}},
        });
    // Group::wall matches neither group the controller switches, so its cycle passes these pieces
    // by, and with no emitter among them a wall brings no controller.
    r.add_variants<trap_laser_line, trap_laser>(
        "trap_laser_line",
        {
            {"trap_laser_top_line", {G::wall, E::none, "spr_laser_on", "spr_laser_off"}},
            {"trap_laser_cent_line", {G::wall, E::none, "spr_laser_cent"}},
            {"trap_laser_bot_line",
             {G::wall, E::none, "spr_laser_on_bottom", "spr_laser_off_bottom"}},
        });
    // Needs no row: a vertical or horizontal emitter creates it when none exists yet.
    r.add<trap_laser_controll>("trap_laser_controll");
    // The mover gliding left is a member, so the walls open for it too.
    r.add_variants<trap_laser_active>("trap_laser_active", {1},
                                      {{"trap_laser_active_go_back", {-1}}});
}

}  // namespace game
