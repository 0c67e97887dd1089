/*
 * Runs the shared death sequence on the tank's own numbers, then swaps in the wreck's picture and
 * creates its pieces by registered name. Each piece takes its look and body from the Params of its
 * kind.
 */
#include "game/bosses/tank/boss_tank_explotion.h"

#include "engine/core/game.h"
#include "game/level/physics_categories.h"
#include "game/pause_freeze.h"

namespace {

// The wreck's pieces, as registered: the turret that drops, the tracks, the smoke, the hatch.
constexpr const char* pieces[] = {"object156", "object1561", "object15611", "object156111"};

}  // namespace

void boss_tank_explotion::on_create() {
    set_sprite("spr_tank_death");
    boss_death::on_create();
}

const boss_death::Sequence& boss_tank_explotion::sequence() const {
    // With the wreck at y 200, puffs appear between y 152 and 184, up to 16 px to either side.
    static const Sequence s{150, -16, 16, -48, -16, Blink::own, false, 0, true};
    return s;
}

void boss_tank_explotion::end_actions() {
    set_sprite("sprite210");
    image_index = 0;
    for (const char* name : pieces) {
        eng::Instance* piece = game().create(name, x, y);
        // Any other kind, or null, fails the cast and is skipped.
        if (auto* p = dynamic_cast<tank_wreck_piece*>(piece)) {
            p->depth = depth + p->params().depth_from_wreck;
            p->image_xscale = image_xscale;
        }
    }
}

void tank_wreck_piece::on_create() {
    const Params& p = params();
    set_sprite(p.sprite);
    if (p.still) {
        image_index = 0;
        image_speed = 0;
    }
    if (p.body) game::boss::make_wreck_body(*this);
}

void tank_wreck_piece::on_step() {
    game::pause_freeze(*this);
}
