/*
 * Gives a knocked-out enemy its body, its upward pop and a recovery alarm; when that fires, the
 * live kind from its rules takes its place with the same depth and hp.
 */
#include "game/enemies/enemi_flip_parent.h"
#include "game/enemies/obj_dog.h"

#include "engine/core/game.h"

namespace game {

namespace {

constexpr int knocked_out_steps = 150;

}  // namespace

void KnockedOutForm::on_create() {
    set_sprite(form_sprite());
    make_body(body_shape());
    // Needs the body that make_body has just created.
    body->apply_force(x, y, 0, -pop_force());
    alarm[0] = knocked_out_steps;
    hit = 0;
    boom = 0;
}

void KnockedOutForm::alarm_rule(int n) {
    // A form whose rules name no live kind stays down.
    if (n != 0 || !rules().other_form) return;
    eng::Instance* made = game().create(rules().other_form(game().registry()), x, y);
    if (auto* live = dynamic_cast<Enemy*>(made)) {
        live->depth = depth;
        // Set after create, so the carried hp replaces any the live kind gave itself.
        live->hp = hp;
        carry_back(*live);
    }
    destroy();
}

}  // namespace game

const game::EnemyRules& obj_dog_flip::rules() const {
    static const game::EnemyRules r{.order = game::knocked_out_order,
                                    .knock_up = 2000,
                                    .bomb_sets_hit = true,
                                    .death_at = game::DeathAt::below_zero,
                                    .remains = game::Remains{},
                                    .other_form = game::kind_of<obj_dog>};
    return r;
}
