/*
 * Makes the jet's diagonal shot in stages: a muzzle flash creates the flying shot, and the shot
 * leaves a spark where it bursts. The facing travels along in image_xscale, from flash to shot.
 */
#include "game/enemies/air/jet_shots.h"

#include "engine/core/game.h"
#include "engine/physics/physics.h"
#include "game/enemies/shots/straight_shot.h"

void obj_jet_bullet1::on_create() {
    Muzzle::on_create();
    set_sprite("spr_jet_bullet1");
    image_index = 0;
}

void obj_jet_bullet1::make_shot() {
    auto* shot = game().create<obj_jet_bullet2>(x, y);
    shot->depth = shot_depth;
    shot->image_xscale = image_xscale;
}

void obj_jet_bullet2::on_create() {
    set_sprite("spr_jet_bullet2");
    // It sets its whole velocity each step: no gravity, and nothing stops it physically.
    make_box(4, 4, 0.2, false);
}

const game::ProjectileRules& obj_jet_bullet2::rules() const {
    static const game::ProjectileRules r{
        .ends_on_ground = true, .bursts_on = game::BurstsOn::any, .hurts = true, .drowns = false};
    return r;
}

void obj_jet_bullet2::fly() {
    // Only the sideways part is mirrored: facing left gives (-2, 2), still downward.
    if (body) body->set_velocity(speed * image_xscale, speed);
}

void obj_jet_bullet2::burst() {
    destroy();
    // The spark is placed one pixel further on in the direction of flight.
    leave<obj_canon_bullet2>(x + image_xscale, y, spark_depth);
}
