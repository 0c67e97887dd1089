/*
 * Takes a straight shot from muzzle to spark: obj_canon_bullet makes obj_canon_bullet1, which
 * leaves obj_canon_bullet2 where it ends. The facing is handed down the chain in image_xscale. The
 * other bursts here just start their sheets, one of them with a bang.
 */
#include "game/enemies/shots/straight_shot.h"

#include "engine/core/game.h"
#include "engine/physics/physics.h"
#include "game/globals.h"

void obj_canon_bullet::on_create() {
    Muzzle::on_create();
    set_sprite("spr_canon_bullet");
    image_index = 0;
}

void obj_canon_bullet::make_shot() {
    auto* shot = game().create<obj_canon_bullet1>(x, y);
    shot->depth = shot_depth;
    // fly() multiplies its speed by this facing, so a muzzle facing left gives a velocity of -3.
    shot->image_xscale = image_xscale;
}

void obj_canon_bullet1::on_create() {
    set_sprite("spr_canon_bullet1");
    // Level along the sight line that fired it: no gravity, and nothing stops it physically.
    make_box(6, 4, 0.2, false);
}

const game::ProjectileRules& obj_canon_bullet1::rules() const {
    static const game::ProjectileRules r{
        .bursts_on = game::BurstsOn::any, .hurts = false, .drowns = false};
    return r;
}

void obj_canon_bullet1::fly() {
    if (body) body->set_velocity(speed * image_xscale, 0);
}

// The spark sits one pixel further along the flight: 49 for a shot ending at 50 facing left.
// leave() reads this shot's facing after destroy(), so the instance must stay readable until
// burst() returns.
void obj_canon_bullet1::burst() {
    destroy();
    leave<obj_canon_bullet2>(x + image_xscale, y, spark_depth);
}

void obj_canon_bullet2::on_create() {
    set_sprite("spr_canon_bullet2");
    image_index = 0;
}

void obj_copter_explo::on_create() {
    set_sprite("spr_copter_explo");
    image_index = 0;
    if (global.sfx == 1) game().audio().play_sound("s_obj_explo", 50, false);
}

void obj_canon_fire_bullet_effect::on_create() {
    set_sprite("spr_canon_fire_bullet_effect");
    image_index = 0;
}

void obj_bong_bullet_effcet::on_create() {
    set_sprite("spr_bong_bullet_effcet");
    image_index = 0;
}
