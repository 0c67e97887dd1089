#include "game/enemies/stay/obj_dog_stay.h"

#include "game/enemies/enemi_flip_parent.h"

namespace {

constexpr double start_hp = 100;

}  // namespace

void obj_dog_stay::on_create() {
    make_body(game::BodyShape{});
    set_sprite("sprite_dog_stay");
    image_index = 0;
    image_speed = 0;
    image_xscale = -1;
    speed = 0;
    hp = start_hp;
    hit = 0;
    flip = 0;
    boom = 0;
    alarm[look_right] = first_look_left;
}

const game::EnemyRules& obj_dog_stay::rules() const {
    // The pause comes before the bomb here, unlike the walkers.
    static const game::EnemyRules r{
        .order = {game::Stage::pause, game::Stage::bomb, game::Stage::stomp, game::Stage::death,
                  game::Stage::hazard, game::Stage::water},
        .knock_up = 2000,
        .bomb_sets_hit = true,
        .death_at = game::DeathAt::below_zero,
        .remains = game::Remains{},
        .other_form = game::kind_of<obj_dog_flip>};
    return r;
}

void obj_dog_stay::alarm_rule(int n) {
    if (n == look_right) {
        image_xscale = 1;
        // The alarm pass counts the later alarms down after this one in the same frame.
        alarm[look_left] = look_right_steps + 1;
    } else if (n == look_left) {
        image_xscale = -1;
        alarm[look_right] = look_left_steps;
    }
}
