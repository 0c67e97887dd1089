/*
 * Holds the walking spiked head and the leaping one that turns into it. Both share hit points,
 * body and stage order. The leaper gets its single push at creation, then its motion only watches
 * for the landing, where it creates the walker and destroys itself.
 */
#include "game/enemies/heads/spine_heads.h"

#include "engine/core/game.h"
#include "game/globals.h"

namespace {

constexpr double head_hp = 100;
constexpr double leap_force = 4000;
// Steel is heavier than a dog: the leap rises about as high as the soldier jumps.
const game::BodyShape head_body{12, 13, 8.5, 0, 0.3, 1.5};

// Bomb, pause, walking, then the ways to die; flip is never answered.
const std::vector<game::Stage> head_order{game::Stage::bomb,   game::Stage::pause,
                                          game::Stage::motion, game::Stage::death,
                                          game::Stage::hazard, game::Stage::water};

}  // namespace

const game::EnemyRules& obj_spine_head::rules() const {
    // The shared order has no stomp stage, which fits the null other_form: there is no knocked-out
    // kind to change into.
    static const game::EnemyRules r{.order = head_order,
                                    .knock_up = 2000,
                                    .bomb_sets_hit = true,
                                    .death_at = game::DeathAt::below_zero,
                                    .remains = game::Remains{},
                                    .other_form = nullptr};
    return r;
}

obj_spine_head::Start obj_spine_head::start() const {
    return {head_hp, -1, "spr_spine_head", head_body};
}

void obj_spine_head_jump::on_create() {
    if (global.sfx == 1) game().audio().play_sound("s_obj_spine_jump", 51, false);
    // The body must exist before the push below, which goes straight through it.
    make_body(head_body);
    set_sprite("spr_spine_head_jump");
    image_speed = 0;
    image_index = rising;
    body->apply_force(x, y, 0, -leap_force);
    eng::Instance* p = player();
    // Without a player, or with him exactly above or below, it turns right. The speed is not
    // applied in the air; it is kept for the walker.
    speed = p && p->x < x ? -1 : 1;
    image_xscale = speed;
    hp = head_hp;
    hit = 0;
    flip = 0;
    boom = 0;
}

const game::EnemyRules& obj_spine_head_jump::rules() const {
    static const game::EnemyRules r{.order = head_order,
                                    .knock_up = 2000,
                                    .bomb_sets_hit = true,
                                    .death_at = game::DeathAt::below_zero,
                                    .remains = game::Remains{},
                                    .other_form = nullptr};
    return r;
}

void obj_spine_head_jump::motion() {
    const double vy = body ? body->vy() : 0;
    // y grows downward, so a positive vy means falling; at the top, where vy is 0, the rising
    // frame still shows.
    image_index = vy > 0 ? falling : rising;
    // Ground underfoot is not enough: at take-off the floor is still there, but vy is not
    // positive, so the leap does not end at once.
    if (!(vy > 0 && block_at(x, y + 1))) return;
    // What it took in the air stays behind: the walker starts whole.
    if (auto* head = game().create<obj_spine_head>(x, y)) {
        head->depth = depth;
        // Replaces the walker's own start speed of -1, so a leaper turned right walks on to the
        // right.
        head->speed = speed;
        head->image_xscale = image_xscale;
    }
    destroy();
}
