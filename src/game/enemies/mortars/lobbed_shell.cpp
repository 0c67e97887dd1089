/*
 * Throws a mortar's shell and ends it: throw_from() creates and pushes it, on_ground() adds the
 * bang and calls burst(), and the picture, rules and effect come from the kind's params.
 */
#include "game/enemies/mortars/lobbed_shell.h"

#include "engine/core/game.h"
#include "engine/physics/physics.h"
#include "game/globals.h"

namespace {

constexpr double size = 6;

}  // namespace

lobbed_shell* lobbed_shell::throw_from(eng::Instance& mortar, const char* kind, double px,
                                       double py, double push) {
    auto* shell = dynamic_cast<lobbed_shell*>(mortar.game().create(kind, px, py));
    if (!shell) return nullptr;
    shell->depth = mortar.depth - 1;
    // The lift is the same for each throw, so push alone sets the distance; push_for(128) gives
    // 300.
    if (shell->body) shell->body->apply_force(px, py, push, lift);
    return shell;
}

void lobbed_shell::on_create() {
    set_sprite(params().sprite);
    make_box(size, size, mass_kg, true);
}

const game::ProjectileRules& lobbed_shell::rules() const {
    return params().rules;
}

void lobbed_shell::on_ground() {
    if (global.sfx == 1) game().audio().play_sound("s_obj_bullet_explo", 50, false);
    burst();
}

void lobbed_shell::burst() {
    destroy();
    // A kind with no burst just vanishes.
    if (!params().burst) return;
    eng::Instance* fx = game().create(params().burst(game().registry()), x + 1, y);
    if (!fx) return;
    fx->depth = burst_depth;
    fx->image_xscale = 1;
}
