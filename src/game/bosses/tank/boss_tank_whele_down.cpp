/*
 * Animates the rear wheels from the hull's real body speed and copies its active. The hull sets
 * their position while it drives; if the hull is gone, they keep their last state.
 */
#include "game/bosses/tank/boss_tank_whele_down.h"

#include "engine/core/game.h"
#include "game/bosses/tank/boss_tank_wheleup.h"
#include "game/pause_freeze.h"

void boss_tank_whele_down::on_create() {
    boss_part::on_create();
    set_sprite("spr_tank_wheels");
    image_speed = 0;
}

void boss_tank_whele_down::on_step() {
    if (game::pause_freeze(*this)) return;
    auto* h = game().get<boss_tank_wheleup>(hull);
    if (!h) return;
    image_speed = h->body && h->body->vx() != 0 ? roll_speed : 0;
    active = h->active;
}

void boss_tank_whele_down::fields(eng::FieldVisitor& v) {
    boss_part::fields(v);
    v("hull", hull);
}
