/*
 * Plays the drill's minions in three forms: a shooter that turns into a walker after its last
 * shot, the walker itself, and the knocked-out form that both name as their other form. Each hands
 * the shared Enemy code a rules table and adds its own steps around it. The forms share the boss's
 * hit points: count_hit() lowers global.boss_hp while hit runs down, and fight_over() turns a
 * value below zero into the boss's death.
 */
#include "game/bosses/drill/drill_minions.h"

#include "engine/core/game.h"
#include "game/bosses/drill/drill_boss.h"
#include "game/bosses/framework/boss_fight.h"
#include "game/bosses/tank/boss_tank_shots.h"
#include "game/globals.h"
#include "game/level/coins/obj_coin5.h"
#include "game/level/trap_spine.h"
#include "game/player/char_.h"
#include "game/player/weapons/shot_damage.h"

using game::sign_of;

namespace {

constexpr game::BodyShape minion_shape{.width = 14, .height = 14, .mass = 6};
constexpr double coin_rise = 10;

// The lambda is called on the spot, so the constant can be const although one member is set after
// construction. All three rules tables use it.
const game::Remains minion_remains = [] {
    game::Remains r;
    r.coin = game::kind_of<obj_coin5>;
    return r;
}();

/** Gone once out of the room at any side but the top: the next pair waits for it. */
bool left_the_room(game::Enemy& minion) {
    if (!game::out_of_room(minion)) return false;
    minion.destroy();
    return true;
}

}  // namespace

namespace drill {

// Each frame with hit above 0 costs the boss one share: a hit of 3 is charged three times, then
// nothing until the next hit.
void count_hit(game::Enemy& minion) {
    if (minion.hit <= 0) return;
    minion.hit -= 1;
    global.boss_hp -= cost_per_white_frame;
}

bool fight_over(game::Enemy& minion) {
    if (global.boss_hp >= 0) return false;
    // The gate stays 0 if the controller is already gone.
    int gate = 0;
    if (auto* c = minion.game().first<obj_spine_head_trap1>()) gate = c->exit_gate;
    game::boss::create_death<boss_drill_death>(minion.game(), minion.x, minion.y, 101,
                                               minion.image_xscale, gate);
    minion.die();
    return true;
}

double toward_player(const game::Enemy& minion) {
    const char_* p = game::boss::target(minion.game());
    const double side = p ? sign_of(p->x - minion.x) : 0;
    // The result is 1 or -1, never 0, since callers use it as scale and speed. With no target, or
    // the soldier at the very same x, the minion keeps its facing.
    return side != 0 ? side : (minion.image_xscale < 0 ? -1 : 1);
}

}  // namespace drill

// ---------------------------------------------------------------- leaping minion

void boss_drill::on_create() {
    make_body(minion_shape);
    set_sprite("spr_drill_run");
    image_xscale = drill::toward_player(*this);
    speed = image_xscale;
    hit = 0;
    hp = start_hp;
    jump = 0;
    flip = 0;
    triger = 0;
    triger2 = 0;
    boom = 0;
}

const game::EnemyRules& boss_drill::rules() const {
    using game::Stage;
    // The order lists the stages this form takes part in; motion is among them here, but not for
    // the shooter, which does not walk.
    static const game::EnemyRules r{
        .order = {Stage::pause, Stage::bomb, Stage::motion, Stage::stomp, Stage::death,
                  Stage::hazard, Stage::water},
        .knock_up = 2000,
        .bomb_sets_hit = true,
        .death_at = game::DeathAt::below_zero,
        .remains = minion_remains,
        .other_form = game::kind_of<boss_drill_flip>,
        .drowns_only_falling = true};
    return r;
}

void boss_drill::on_step() {
    if (left_the_room(*this)) return;
    Enemy::on_step();
}

void boss_drill::leap() {
    jump = 1;
    alarm[leap_over] = leap_steps;
    if (!body) return;
    // Stopping the body first makes the leap start from rest instead of adding to the walk or a
    // fall.
    body->set_velocity(0, 0);
    body->apply_force(x, y, leap_x * image_xscale, -leap_y);
}

void boss_drill::motion() {
    const eng::Box b = bbox();
    if (collision_point<char_>(b.left, b.top - 1, false, true) && body)
        body->set_velocity(body->vx(), 0);
    if (speed > 0 && wall_beside(1)) speed = -speed;
    // This test sees the speed the line above may have just turned. Between two walls a speed of 1
    // becomes -1 and then 1 again.
    if (speed < 0 && wall_beside(-1)) speed = -speed;
    const bool standing = block_on_line(b.left + 1, b.bottom + 1, b.right - 1, b.bottom + 1);
    // Edges turn the minion only while it stands, so a leap can carry it over a gap.
    if (standing && speed > 0 && !ground_under_corner(1)) speed = -speed;
    if (standing && speed < 0 && !ground_under_corner(-1)) speed = -speed;
    // The walk sets vx anew at each step, while vy is kept for gravity and the leap.
    if (body) body->set_velocity(speed, body->vy());
    image_xscale = speed < 0 ? -1 : 1;

    // A hit turns the minion toward the soldier and alerts it. triger2 keeps the following hit
    // frames from turning it again until the turn_over alarm.
    if (hit != 0 && triger2 == 0) {
        speed = drill::toward_player(*this);
        image_xscale = speed;
        triger2 = 1;
        triger = 1;
        alarm[turn_over] = turn_steps;
    }
    char_* p = game::boss::target(game());
    const double s = image_xscale;
    // The view reaches 80 px ahead, from 36 above to 32 below: facing left at x = 200 it covers
    // 120 to 200.
    if (p && triger == 0 &&
        collision_rectangle<char_>(x, y - 36, x + 80 * s, y + 32, false, true) == p)
        triger = 1;
    if (!p || triger != 1 || jump != 0 || boom != 0) return;
    const bool on_ground = block_on_line(b.left, b.bottom + 1, b.right, b.bottom + 1);
    // The gap is looked for on the soldier's side, but the wall and the soldier's nearness on the
    // side it faces. At x = 100, facing right with him on the right, it tests the floor at 112, a
    // wall at 132 and the strip from 100 to 148. One of the three is enough for a leap.
    const bool gap = !block_at(x + 12 * drill::toward_player(*this), y + 2);
    const bool wall = block_on_line(x + 32 * s, y - 5, x + 32 * s, y - 30);
    const bool close = collision_rectangle<char_>(x, y, x + 48 * s, y + 5, false, true) == p;
    if (on_ground && (gap || wall || close)) {
        if (global.sfx == 1) game().audio().play_sound("s_spring_jump", 50, false);
        leap();
    }
}

void boss_drill::stomp_answer() {
    obj_dog::stomp_answer();
    // The shared answer may already have ended this minion, so the fight's end is tested only
    // while it is alive.
    if (alive()) drill::fight_over(*this);
}

void boss_drill::alarm_rule(int n) {
    if (n == leap_over) {
        jump = 0;
        // After a leap the minion has to see the soldier again, or be hit, before it leaps once
        // more.
        triger = 0;
    } else if (n == turn_over) {
        triger2 = 0;
    }
}

void boss_drill::on_draw() {
    draw_self(hit > 0);
}

void boss_drill::on_frame_end() {
    drill::count_hit(*this);
}

void boss_drill::fields(eng::FieldVisitor& v) {
    obj_dog::fields(v);
    v("jump", jump)("triger2", triger2);
}

// ---------------------------------------------------------------- shooting minion

void boss_drill_shot::on_create() {
    make_body(minion_shape);
    set_sprite("spr_drill_shot");
    image_index = 0;
    image_xscale = drill::toward_player(*this);
    hit = 0;
    hp = boss_drill::start_hp;
    flip = 0;
    boom = 0;
    shot_count = 0;
    // The force needs the body, so make_body() comes first; the push is straight up, with no
    // sideways part.
    if (body) body->apply_force(x, y, 0, -throw_up);
}

const game::EnemyRules& boss_drill_shot::rules() const {
    using game::Stage;
    static const game::EnemyRules r{
        .order = {Stage::pause, Stage::stomp, Stage::death, Stage::hazard, Stage::water},
        .knock_up = 0,
        .bomb_sets_hit = false,
        .death_at = game::DeathAt::below_zero,
        .remains = minion_remains,
        .other_form = game::kind_of<boss_drill_flip>,
        .drowns_only_falling = true};
    return r;
}

void boss_drill_shot::on_step() {
    if (left_the_room(*this)) return;
    Enemy::on_step();
}

void boss_drill_shot::stomp_answer() {
    obj_dog::stomp_answer();
    if (alive()) drill::fight_over(*this);
}

void boss_drill_shot::on_animation_end() {
    // This is a copy of the name, so the set_sprite() calls below cannot change what is being
    // compared.
    const std::string& s = sprite ? sprite->name : std::string();
    if (s == "spr_drill_shot_close") {
        auto* walker = game().create<boss_drill>(x, y);
        walker->depth = depth;
        // The walker goes on with the hit points the shooter has left, replacing the full start_hp
        // its on_create() gave it.
        walker->hp = hp;
        destroy();
    } else if (s == "spr_drill_shot1") {
        ++shot_count;
        if (global.sfx == 1) game().audio().play_sound("s_boss_build_canon", 50, false);
        // Tank bullets fly against their scale: this one goes the way the minion faces.
        auto* b = game().create<boss_bullet2>(x + muzzle_x * image_xscale, y + muzzle_y);
        b->depth = depth - 1;
        b->image_xscale = -image_xscale;
        // Until the count is reached the sheet stays the same, so its next end fires another
        // bullet; the closing sheet then leads to the walker.
        if (shot_count >= shots) {
            set_sprite("spr_drill_shot_close");
            image_index = 0;
        }
    } else if (s == "spr_drill_shot") {
        set_sprite("spr_drill_shot1");
        image_index = 0;
    }
}

void boss_drill_shot::on_draw() {
    draw_self(hit > 0);
}

void boss_drill_shot::on_frame_end() {
    drill::count_hit(*this);
}

void boss_drill_shot::fields(eng::FieldVisitor& v) {
    obj_dog::fields(v);
    v("shot_count", shot_count);
}

// ---------------------------------------------------------------- knocked-out minion

const game::EnemyRules& boss_drill_flip::rules() const {
    // The order is empty because on_step() below calls the tests itself.
    static const game::EnemyRules r{.order = {},
                                    .knock_up = 2000,
                                    .bomb_sets_hit = true,
                                    .death_at = game::DeathAt::below_zero,
                                    .remains = minion_remains,
                                    .other_form = game::kind_of<boss_drill>};
    return r;
}

void boss_drill_flip::on_step() {
    if (left_the_room(*this) || below_room()) {
        // left_the_room() has already destroyed the minion when it returns true; only the
        // below_room() case still needs it.
        if (alive()) destroy();
        return;
    }
    if (pause_freeze()) return;
    bomb_answer();
    // The fight's end is tested before the ordinary death, so the last minion becomes the boss's
    // wreck. Each test that ends the minion returns, so the later ones do not run on it.
    if (drill::fight_over(*this)) return;
    if (death_test()) return;
    if (game().collision().place(*this, x, y, game().registry().of<trap_spine>())) {
        // On spikes it leaves the small coin.
        if (eng::Instance* coin = game().create<obj_coin1>(x, y - coin_rise)) coin->depth = depth;
        if (auto* fx = game().create<obj_dog_die_effect>(x, y)) fx->depth = depth - 1;
        destroy();
        return;
    }
    water_test();
}

void boss_drill_flip::carry_back(Enemy& live) {
    // The cast is unchecked and relies on the rules above naming boss_drill as the other form. A
    // shooter that was knocked out therefore comes back as a walker too.
    auto& walker = static_cast<boss_drill&>(live);
    walker.image_xscale = image_xscale;
    // The walker keeps the direction this form lay in, instead of the turn toward the soldier made
    // in its on_create().
    walker.speed = image_xscale;
}

void boss_drill_flip::on_draw() {
    draw_self(hit > 0);
}

void boss_drill_flip::on_frame_end() {
    // Hits on the knocked-out form are charged to the boss just as on the other two.
    drill::count_hit(*this);
}
