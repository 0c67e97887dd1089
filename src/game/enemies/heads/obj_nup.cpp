/*
 * Supplies the numbers and rules of the nup and of its knocked-out form, while HeadWalker does the
 * walking. The two rule sets name each other as other_form, so the pair has to be kept in step.
 */
#include "game/enemies/heads/obj_nup.h"

const game::EnemyRules& obj_nup::rules() const {
    // The knock-out comes last, so one that dies and is landed on in one step just dies.
    static const game::EnemyRules r{
        .order = {game::Stage::bomb, game::Stage::pause, game::Stage::motion, game::Stage::death,
                  game::Stage::hazard, game::Stage::water, game::Stage::stomp},
        .knock_up = 2000,
        .bomb_sets_hit = true,
        .death_at = game::DeathAt::below_zero,
        .remains = game::Remains{},
        .other_form = game::kind_of<obj_nup_flip>};
    return r;
}

obj_nup::Start obj_nup::start() const {
    // The negative speed makes HeadWalker::on_create face it left from the start, with 120 hit
    // points.
    return {120, -0.7, "spr_nup", game::BodyShape{14, 10, 6, 0, 0.3, 1.5}};
}

const game::EnemyRules& obj_nup_flip::rules() const {
    static const game::EnemyRules r{.order = game::knocked_out_order,
                                    .knock_up = 2000,
                                    .bomb_sets_hit = true,
                                    .death_at = game::DeathAt::below_zero,
                                    .remains = game::Remains{},
                                    .other_form = game::kind_of<obj_nup>};
    return r;
}
