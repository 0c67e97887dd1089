/*
 * Runs the walking spider from patrol to leap to ceiling. The leap_lock alarm clears jump, after
 * which motion() may crouch on a shot or on sight of the player. The end of the crouch animation
 * launches the leap, and while the leap sprite shows, motion() looks for a ceiling and swaps the
 * spider for obj_spider_run_flip. It builds on obj_dog but replaces its motion, alarm and
 * animation rules, so the walker's states play no part in them.
 */
#include "game/enemies/spiders/obj_spider_run.h"

#include "engine/core/game.h"
#include "game/enemies/spiders/obj_spider_flip1.h"
#include "game/enemies/spiders/obj_spider_run_flip.h"
#include "game/enemies/spiders/obj_spride_explo.h"
#include "game/player/char_.h"

using game::sign_of;

namespace {

constexpr double walk_speed = 1;
constexpr double start_hp = 180;
constexpr double sight_range = 96;
constexpr double eye_height = 6;
constexpr double ceiling_gap = 3;
// A body resting on the ground jitters by less than this, px per step.
constexpr double rest_jitter = 0.25;

}  // namespace

void obj_spider_run::on_create() {
    make_body(shape);
    set_sprite(walk_sprite);
    speed = walk_speed;
    hp = start_hp;
    flip = 0;
    hit = 0;
    boom = 0;
    jump = 1;
    alarm[leap_lock] = lock_steps;
}

const game::EnemyRules& obj_spider_run::rules() const {
    using game::Stage;
    static const game::EnemyRules r{.order = {Stage::bomb, Stage::pause, Stage::motion,
                                              Stage::death, Stage::hazard, Stage::stomp},
                                    .knock_up = 1500,
                                    .bomb_sets_hit = true,
                                    .death_at = game::DeathAt::below_zero,
                                    .remains = game::spider_remains(0),
                                    .other_form = game::kind_of<obj_spider_flip1>};
    return r;
}

void obj_spider_run::fields(eng::FieldVisitor& v) {
    Enemy::fields(v);
    v("flip", flip)("speed", speed)("jump", jump);
}

// The sprite itself is the flag. It covers the crouch as well as the flight, and no method here
// puts the walk sprite back after a leap.
bool obj_spider_run::leaping() const {
    return sprite && sprite->name == leap_sprite;
}

void obj_spider_run::crouch() {
    set_sprite(leap_sprite);
    image_index = 0;
    image_speed = 1;
}

void obj_spider_run::motion() {
    const eng::Box b = bbox();
    // The probe runs half a pixel below the box and half a pixel in from each side, so a wall it
    // merely touches does not count as ground.
    const bool standing =
        block_on_line(b.left + 0.5, b.bottom + 0.5, b.right - 0.5, b.bottom + 0.5);
    // The step after the leap begins it still touches the ground; walking then would
    // carry it off sideways, and the leap goes straight up.
    const bool taking_off = taking_off_;
    taking_off_ = false;
    if (standing && !taking_off) {
        if (speed > 0 && wall_beside(1)) speed = -speed;
        if (speed < 0 && wall_beside(-1)) speed = -speed;
        if (speed > 0 && !ground_under_corner(1)) speed = -speed;
        if (speed < 0 && !ground_under_corner(-1)) speed = -speed;
        if (body) body->set_velocity(speed, body->vy());
    }
    // A positive vy is a fall. The threshold keeps the jitter of a resting body from holding the
    // walk on its first frame.
    if (body && body->vy() > rest_jitter) image_index = 0;

    // leaping() keeps a spider still marked as hit from starting its crouch again at every step.
    if (hit != 0 && jump == 0 && !leaping()) crouch();
    const double facing = image_xscale;
    if (eng::Instance* p = player(); p && jump == 0) {
        const double eye = y - eye_height;
        // From x = 100 facing right the sight line ends at 196. The second test drops a player who
        // stands behind a block.
        if (collision_line<char_>(x, eye, x + sight_range * facing, eye, false, true) &&
            !block_on_line(x, eye, p->x, eye)) {
            jump = 1;
            crouch();
        }
    }
    if (speed != 0) image_xscale = sign_of(speed);
    if (leaping()) take_to_ceiling();
}

bool obj_spider_run::take_to_ceiling() {
    const eng::Box b = bbox();
    // With the top of the box at 100 the probe lies at 97.5, so only a ceiling within about 3 px
    // is found.
    const double probe = b.top - ceiling_gap + 0.5;
    eng::Instance* ceiling = block_on_line(b.left + 0.5, probe, b.right - 0.5, probe);
    if (!ceiling) return false;
    eng::Instance* p = player();
    // The new spider heads for the player: with him at 40 and this one at 60, side is -1. With no
    // player, or one straight in line, it keeps its facing, so side is not left at 0.
    double side = p ? sign_of(p->x - x) : 0;
    if (side == 0) side = image_xscale;
    // Made right under the ceiling, where it hangs.
    auto* hanging = game().create<obj_spider_run_flip>(x, ceiling->bbox().bottom);
    if (hanging) {
        hanging->depth = depth;
        hanging->speed = obj_spider_run_flip::run_speed * side;
        hanging->image_xscale = side;
        hanging->hp = hp;
    }
    destroy();
    return true;
}

// leap_lock has the same index as the walker's calm_down, so this must not pass on to
// obj_dog::alarm_rule(), which would start a look-around.
void obj_spider_run::alarm_rule(int n) {
    if (n == leap_lock) jump = 0;
}

void obj_spider_run::on_animation_end() {
    // Once the leap has begun image_speed is 0, and this test keeps a further animation end from
    // launching it a second time.
    if (!leaping() || image_speed == 0) return;
    jump = 1;
    image_speed = 0;
    image_index = leap_frame;
    taking_off_ = true;
    if (!body) return;
    // It goes on walking during the crouch, so the sideways speed is cleared before the upward
    // force is applied.
    body->set_velocity(0, body->vy());
    body->apply_force(x, y, 0, -leap_force);
}
