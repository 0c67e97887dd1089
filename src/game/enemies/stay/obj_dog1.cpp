/*
 * Gives the tutorial dog its two forms, standing and knocked out. Each names the other as its
 * other_form, so a knock-out and a recovery lead back and forth between them. Both send the same
 * "stop" act to the tutorial from before_hp_death.
 */
#include "game/enemies/stay/obj_dog1.h"

#include "game/player/tutorial_actor.h"

void obj_dog1::on_create() {
    obj_dog::on_create();
    // Set after the walker's own setup, so this is the hp that stays.
    hp = start_hp;
}

const game::EnemyRules& obj_dog1::rules() const {
    // It fights on while the game is paused: the tutorial has no pause.
    static const game::EnemyRules r{
        .order = {game::Stage::bomb, game::Stage::motion, game::Stage::stomp, game::Stage::death,
                  game::Stage::hazard, game::Stage::water},
        .knock_up = 2000,
        .bomb_sets_hit = true,
        .death_at = game::DeathAt::at_or_below_zero,
        .remains = game::Remains{},
        .other_form = game::kind_of<obj_dog_flip1>};
    return r;
}

void obj_dog1::before_hp_death() {
    game::set_tutorial_act(game(), "stop");
}

const game::EnemyRules& obj_dog_flip1::rules() const {
    // At exactly 0 hp this form is not yet dead, while the standing one is.
    static const game::EnemyRules r{.order = game::knocked_out_order,
                                    .knock_up = 2000,
                                    .bomb_sets_hit = true,
                                    .death_at = game::DeathAt::below_zero,
                                    .remains = game::Remains{},
                                    .other_form = game::kind_of<obj_dog1>};
    return r;
}

void obj_dog_flip1::before_hp_death() {
    game::set_tutorial_act(game(), "stop");
}
