/*
 * Enters the two mortars, their knocked-out forms and their shells in the registry. The live kinds
 * go in under obj_dog, the knocked-out ones under enemi_flip_parent. Forms and shells are one
 * class each with a data row per kind, so what sets the two mortars apart here is numbers and
 * rules, not code.
 */
#include "game/enemies/mortars/register.h"

#include "game/enemies/mortars/lobbed_shell.h"
#include "game/enemies/mortars/mortar_common.h"
#include "game/enemies/mortars/mortar_flip.h"
#include "game/enemies/mortars/obj_bong.h"
#include "game/enemies/mortars/obj_canon_fire.h"
#include "game/enemies/shots/straight_shot.h"

namespace game {

namespace {

// Takes knocked_out_order as it stands, where the bong form spells out its own order. other_form
// points back to the live kind, as the live walker's rules point to its knocked-out one.
EnemyRules canon_fire_flip_rules() {
    return EnemyRules{.order = knocked_out_order,
                      .knock_up = 2000,
                      .bomb_sets_hit = true,
                      .death_at = DeathAt::below_zero,
                      .remains = Remains{},
                      .other_form = kind_of<obj_canon_fire>};
}

EnemyRules bong_flip_rules() {
    // Unlike the standing mortar it drowns; spikes still leave it be.
    return EnemyRules{.order = {Stage::bomb, Stage::pause, Stage::death, Stage::water},
                      .knock_up = 1500,
                      .bomb_sets_hit = true,
                      .death_at = DeathAt::below_zero,
                      .remains = obj_bong::remains(),
                      .other_form = kind_of<obj_bong>};
}

}  // namespace

void register_mortars(eng::Registry& r) {
    r.add<obj_canon_fire, obj_dog>("obj_canon_fire");
    r.add<obj_bong, obj_dog>("obj_bong");
    r.add_variants<mortar_flip, enemi_flip_parent>(
        "mortar_flip",
        {
            // name, sprite, pop, hp before the stomp gives its own, box, rules
            {canon_fire_flip_row,
             {"spr_canon_fire_flip", 2000, 0,
              BodyShape{.width = 16, .height = 9, .mass = 8, .friction = 0.8},
              canon_fire_flip_rules()}},
            {bong_flip_row,
             {"spr_bong_flip", 1000, 100,
              BodyShape{
                  .width = 14, .height = 9, .mass = 10, .friction = 0.8, .dx = obj_bong::art_dx},
              bong_flip_rules()}},
        });
    // By the shared projectile rules either shell hurts a soldier whose hit is 0. The bong shell
    // bursts in that same step; the canon_fire shell flies on and bursts on him only when a step
    // finds him already hurt.
    r.add_variants<lobbed_shell>(
        "lobbed_shell", {
                            // name, sprite, the soldier it bursts on, its burst
                            {canon_fire_bullet_row,
                             {"spr_canon_fire_bullet", ProjectileRules{.bursts_on = BurstsOn::hurt},
                              kind_of<obj_canon_fire_bullet_effect>}},
                            {bong_bulet_row,
                             {"spr_bong_bulet", ProjectileRules{.bursts_on = BurstsOn::vulnerable},
                              kind_of<obj_bong_bullet_effcet>}},
                        });
}

}  // namespace game
