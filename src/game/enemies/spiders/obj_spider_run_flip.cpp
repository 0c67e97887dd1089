#include "game/enemies/spiders/obj_spider_run_flip.h"

#include <cmath>

#include "engine/core/game.h"
#include "game/enemies/spiders/obj_spider_run.h"
#include "game/enemies/spiders/obj_spride_explo.h"
#include "game/level/block.h"

using game::sign_of;

namespace {

constexpr const char* hang_sprite = "spr_spider_run_flip";
// How far above its top it looks for a ceiling to cling to at creation.
constexpr double cling_reach = 8;
// Walls count from this far below its top, so the ceiling itself is never one.
constexpr double wall_from = 5;
// How far into the ceiling it feels for the ceiling going on.
constexpr double ceiling_probe = 5;
// Over a player it runs away from: strictly between his x and this much to his right.
constexpr double drop_behind = 16;
// Over a player it runs toward: closer than this to his x.
constexpr double drop_ahead = 3;
// The new walker's top starts this far under the ceiling.
constexpr double drop_gap = 2;

}  // namespace

void obj_spider_run_flip::on_create() {
    set_sprite(hang_sprite);
    armed = 0;
    alarm[arm_drop] = arm_steps;
    hit = 0;
    flip = 0;
    boom = 0;
    const eng::Box b = bbox();
    if (eng::Instance* ceiling = collision_rectangle<block>(
            b.left + 0.5, b.top - cling_reach + 0.5, b.right - 0.5, b.top + 0.5, false, true))
        y = ceiling->bbox().bottom;
    make_body(shape);
}

const game::EnemyRules& obj_spider_run_flip::rules() const {
    using game::Stage;
    static const game::EnemyRules r{
        .order = {Stage::bomb, Stage::pause, Stage::motion, Stage::death},
        .knock_up = 1500,
        .bomb_sets_hit = true,
        .death_at = game::DeathAt::below_zero,
        .remains = game::spider_remains(0),
        .other_form = nullptr};
    return r;
}

void obj_spider_run_flip::fields(eng::FieldVisitor& v) {
    Enemy::fields(v);
    v("flip", flip)("speed", speed)("active", armed);
}

void obj_spider_run_flip::motion() {
    const eng::Box b = bbox();
    const double wall_top = b.top + wall_from + 0.5, wall_bottom = b.bottom - 0.5;
    if (speed > 0 && block_on_line(b.right + 0.5, wall_top, b.right + 0.5, wall_bottom))
        speed = -speed;
    if (speed < 0 && block_on_line(b.left - 0.5, wall_top, b.left - 0.5, wall_bottom))
        speed = -speed;
    const double roof = b.top - ceiling_probe + 0.5;
    if (speed > 0 && !block_at(b.right - 0.5, roof)) speed = -speed;
    if (speed < 0 && !block_at(b.left + 0.5, roof)) speed = -speed;

    // Only sideways: nothing else moves it off the ceiling.
    if (body) body->set_velocity(speed, 0);
    if (speed != 0) image_xscale = sign_of(speed);
    drop();
}

bool obj_spider_run_flip::drop() {
    if (armed != 1 || !(y > game().view().y)) return false;
    eng::Instance* p = player();
    if (!p) return false;
    const bool over =
        image_xscale < 0 ? x > p->x && x < p->x + drop_behind : std::abs(x - p->x) < drop_ahead;
    if (!over) return false;
    auto* walker = game().create<obj_spider_run>(x, y + drop_gap + obj_spider_run::shape.height);
    if (walker) {
        walker->depth = depth;
        walker->image_xscale = image_xscale;
        walker->speed = speed / run_speed;
        walker->hp = hp;
    }
    destroy();
    return true;
}

void obj_spider_run_flip::alarm_rule(int n) {
    if (n == arm_drop) armed = 1;
}
