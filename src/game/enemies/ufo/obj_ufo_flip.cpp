/*
 * Keeps a ufo's speed and cruise height while it lies knocked out. UfoForm::carry_into fills them
 * in when it goes down, and carry_back hands them to the climbing form when it gets up.
 */
#include "game/enemies/ufo/obj_ufo_flip.h"

#include "game/enemies/ufo/obj_ufo_up.h"

const game::EnemyRules& obj_ufo_flip::rules() const {
    static const game::EnemyRules r{.order = game::knocked_out_order,
                                    .knock_up = 2000,
                                    .bomb_sets_hit = true,
                                    .death_at = game::DeathAt::below_zero,
                                    .remains = game::Remains{},
                                    .other_form = game::kind_of<obj_ufo_up>};
    return r;
}

game::BodyShape obj_ufo_flip::body_shape() const {
    return game::BodyShape{.width = 20, .height = 9, .mass = 6, .friction = 0.8};
}

void obj_ufo_flip::carry_back(Enemy& live) {
    // The cast holds only while other_form in rules() is obj_ufo_up; change both together.
    auto& up = static_cast<obj_ufo_up&>(live);
    up.image_xscale = image_xscale;
    up.speed = speed;
    up.yset = yset;
}

void obj_ufo_flip::fields(eng::FieldVisitor& v) {
    KnockedOutForm::fields(v);
    v("speed", speed)("yset", yset);
}
