/*
 * Ends the fall of a trap shell: landing on ground and a successful kill write both lead to burst,
 * which removes the shell and leaves the fire effect one pixel to its right.
 */
#include "game/enemies/cannons/obj_canon_trap_bullet.h"

#include "engine/core/game.h"
#include "game/enemies/kill_write.h"
#include "game/enemies/shots/straight_shot.h"
#include "game/globals.h"
#include "game/inside_view.h"

namespace {

// The kill rectangle is inclusive; the box is not.
constexpr double inside = 1e-6;

}  // namespace

void obj_canon_trap_bullet::on_create() {
    set_sprite("spr_canon_trap_bullet");
    image_index = 0;
    make_box(6, 6, 0.5, true);
}

const game::ProjectileRules& obj_canon_trap_bullet::rules() const {
    static const game::ProjectileRules r{.bursts_on = game::BurstsOn::hurt};
    return r;
}

void obj_canon_trap_bullet::on_ground() {
    if (global.sfx == 1 && game::inside_view(game(), x, y))
        game().audio().play_sound("s_obj_bullet_explo", 50, false);
    burst();
}

bool obj_canon_trap_bullet::after() {
    const eng::Box b = bbox();
    // A box whose right edge is 16 is tested only up to 15.999999, so an enemy starting exactly at
    // 16 is spared. A result of 0 keeps the shell going.
    if (game::kill_write_first(game(), b.left, b.top, b.right - inside, b.bottom - inside) == 0)
        return false;
    burst();
    return true;
}

void obj_canon_trap_bullet::burst() {
    destroy();
    auto* fx = leave<obj_canon_fire_bullet_effect>(x + 1, y, burst_depth);
    fx->image_xscale = 1;
}
