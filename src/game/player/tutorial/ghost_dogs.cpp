/*
 * Gives the ghost dogs their own wake-up, targets and step order on top of the ordinary dog code.
 * The first dog wakes when a bullet sets its hit, the second when the ghost soldier becomes
 * active; both then go left towards him. His stomp sets flip, which stomp_answer handles in
 * after_motion, and the knocked-out form takes over with its own answer to the ghost bomb. Each
 * on_step calls the stages itself, and must stop as soon as one of them has removed the instance.
 */
#include "game/player/tutorial/ghost_dogs.h"

#include "engine/core/game.h"
#include "game/level/physics_categories.h"
#include "game/player/tutorial/char_shadow.h"
#include "game/player/tutorial/ghost_weapons.h"

namespace {

constexpr double run_left = -1.5;
constexpr double walk_left = -1;
constexpr int blast_harmless_from = 5;
// After the ghost bomb a knocked-out ghost dog dies to its eleventh ghost bullet.
constexpr double hp_after_blast = 100;
constexpr double blast_pop = 2000;

// Must run after the parent's on_create, since there has to be a body to filter. Ghosts then
// collide with ground alone.
void ghost_filter(eng::Instance& i) {
    if (i.body) i.body->set_filter(game::cat::ghost, game::cat::ground);
}

// A ghost leaves a real coin and a translucent death effect.
game::Remains ghost_remains() {
    game::Remains r;
    r.effect_takes_alpha = true;
    return r;
}

}  // namespace

// The parent's setup comes first because the values below replace some of its own.
void obj_dog_shadow::on_create() {
    obj_dog::on_create();
    ghost_filter(*this);
    hp = start_hp;
    speed = 0;
    active = 0;
    visible = false;
    image_alpha = alpha;
}

void obj_dog_shadow::fields(eng::FieldVisitor& v) {
    obj_dog::fields(v);
    v("active", active);
}

// Built once and shared by all instances, so it must hold nothing that belongs to one dog. order
// is empty because on_step calls the stages directly.
const game::EnemyRules& obj_dog_shadow::rules() const {
    static const game::EnemyRules r{.order = {},
                                    .knock_up = 2000,
                                    .bomb_sets_hit = true,
                                    .death_at = game::DeathAt::below_zero,
                                    .remains = ghost_remains(),
                                    .other_form = game::kind_of<obj_dog_flip_shadow>};
    return r;
}

// This and the two quarry overrides point the inherited dog code at the ghost's blast and soldier
// instead of the real ones.
const eng::KindInfo& obj_dog_shadow::blast_kind() const {
    return game().registry().of<char_bomb_explo_shadow>();
}

eng::Instance* obj_dog_shadow::quarry() const {
    return game().first<char_shadow>();
}

const eng::KindInfo& obj_dog_shadow::quarry_kind() const {
    return game().registry().of<char_shadow>();
}

bool obj_dog_shadow::after_motion() {
    stomp_answer();
    // The stomp answer can end this instance, and the tests below must not run on it then. Their
    // chained "or" follows the same rule: the first that removes the dog skips the rest.
    if (!alive()) return true;
    return death_test() || hazard_test() || water_test();
}

void obj_dog_shadow::on_step() {
    if (below_room()) {
        destroy();
        return;
    }
    // Hidden, it is never drawn, so the hit of the bullet that wakes it is still set here.
    if (hit != 0 && active == 0) {
        active = 1;
        visible = true;
    }
    // Steers the body directly instead of calling motion(). The speed is set again each step, so
    // contact with the ground cannot slow the run, and the vertical speed is kept for falls.
    if (active == 1) {
        if (body) body->set_velocity(run_left, body->vy());
        enter(State::angry);
        image_xscale = -1;
    }
    after_motion();
}

void obj_dog_shadow1::on_step() {
    if (below_room()) {
        destroy();
        return;
    }
    if (pause_freeze()) return;
    const char_shadow* ghost = game().first<char_shadow>();
    // active == 0 makes this happen once; later steps leave speed to the walk.
    if (ghost && ghost->active == 1 && active == 0) {
        active = 1;
        speed = walk_left;
        visible = true;
    }
    // Answered before the walk and even while it is still hidden; only motion() waits for active.
    bomb_answer();
    if (active == 1) motion();
    after_motion();
}

void obj_dog_flip_shadow::on_create() {
    KnockedOutForm::on_create();
    ghost_filter(*this);
    image_alpha = obj_dog_shadow::alpha;
}

const game::EnemyRules& obj_dog_flip_shadow::rules() const {
    // Death needs hp below zero, not at zero: from 100 hp, ten bullets of 10 leave 0 and the
    // eleventh kills.
    static const game::EnemyRules r{.order = {},
                                    .knock_up = 2000,
                                    .bomb_sets_hit = true,
                                    .death_at = game::DeathAt::below_zero,
                                    .remains = ghost_remains(),
                                    .other_form = nullptr};
    return r;
}

// boom is a latch: a blast overlaps the dog for several steps but must count once. Only blast
// frames before 5 have an effect, so a late, fading blast does nothing.
void obj_dog_flip_shadow::ghost_blast_answer() {
    if (boom != 0) return;
    bool blasted = false;
    for (eng::Instance* ex :
         game().collision().place_all(*this, x, y, game().registry().of<char_bomb_explo_shadow>()))
        if (ex->image_index < blast_harmless_from) blasted = true;
    if (!blasted) return;
    boom = 1;
    alarm[game::bomb_latch_alarm] = game::bomb_latch_steps;
    // hp is set, not reduced, so the number of bullets still needed does not depend on earlier
    // hits.
    hp = hp_after_blast;
    hit = 1;
    if (body) {
        // Stops it first, so the pop upwards starts from rest.
        body->set_velocity(0, 0);
        body->apply_force(x, y, 0, -blast_pop);
    }
}

void obj_dog_flip_shadow::on_step() {
    if (below_room()) {
        destroy();
        return;
    }
    if (pause_freeze()) return;
    // Comes before the death test, which then judges the hp the blast has set.
    ghost_blast_answer();
    if (death_test() || hazard_test()) return;
    water_test();
}
