/*
 * Moves the two rising forms of the ufo. One climbs to yset and becomes the cruising ufo again;
 * the other rises out of the view and is destroyed.
 */
#include "game/enemies/ufo/obj_ufo_up.h"

#include "engine/core/game.h"
#include "game/enemies/ufo/obj_ufo.h"
#include "game/enemies/ufo/obj_ufo_flip.h"

namespace {

constexpr double climb_speed = 1;  // px per step, upward

}  // namespace

const game::EnemyRules& obj_ufo_up::rules() const {
    static const game::EnemyRules r{.order = game::family_order,
                                    .knock_up = 0,
                                    .bomb_sets_hit = true,
                                    .death_at = game::DeathAt::below_zero,
                                    .remains = game::Remains{},
                                    .other_form = game::kind_of<obj_ufo_flip>};
    return r;
}

void obj_ufo_up::motion() {
    // y grows downward, so rising takes a negative velocity.
    if (body) body->set_velocity(0, -climb_speed);
    // yset was read from a body's y, so the body's y is compared first; the object's own y serves
    // only without a body.
    if ((body ? body->y() : y) <= yset) become<obj_ufo>();
}

const game::EnemyRules& obj_ufo_up_gone::rules() const {
    using game::Stage;
    // With no death stage in the order it cannot die by hp, but the stomp stage can still knock it
    // out.
    static const game::EnemyRules r{
        .order = {Stage::bomb, Stage::pause, Stage::motion, Stage::stomp, Stage::water},
        .knock_up = 0,
        .bomb_sets_hit = true,
        .death_at = game::DeathAt::never,
        .remains = game::Remains{},
        .other_form = game::kind_of<obj_ufo_flip>};
    return r;
}

void obj_ufo_up_gone::motion() {
    if (body) body->set_velocity(0, -climb_speed);
    if (y < game().view().y) destroy();
}
