/*
 * Walks a patrol and breaks it for volleys, with mode_ deciding which. motion() goes from ready to
 * volley when the soldier is in the box, on_animation_end() fires a shell per sheet loop and goes
 * to cooling after the third, and alarm_rule() goes back to ready. The last two check the mode
 * first, so the end of the run sheet or a stray alarm changes nothing.
 */
#include "game/enemies/mortars/obj_canon_fire.h"

#include <algorithm>

#include "engine/core/game.h"
#include "game/enemies/mortars/lobbed_shell.h"
#include "game/enemies/mortars/mortar_common.h"
#include "game/globals.h"
#include "game/player/char_.h"

using game::sign_of;

namespace {

// A squat body on short legs.
constexpr game::BodyShape shape{.width = 16, .height = 12, .mass = 8};
// How far past its bottom corner it looks for ground before a ledge turns it.
constexpr double ledge_reach = 2;

}  // namespace

double obj_canon_fire::push_toward(double shell_x, double target_x) {
    // A soldier 200 away would need 468.75 and gets 262.5, so the shell falls short of him.
    return std::clamp(lobbed_shell::push_for(target_x - shell_x), -max_push, max_push);
}

void obj_canon_fire::on_create() {
    make_body(shape);
    set_sprite(run_sprite);
    speed = walk_speed;
    hp = start_hp;
    hit = 0;
    flip = 0;
    boom = 0;
    bullet_count = 0;
    mode_ = Mode::ready;
}

const game::EnemyRules& obj_canon_fire::rules() const {
    using game::Stage;
    static const game::EnemyRules r{
        .order = {Stage::bomb, Stage::pause, Stage::motion, Stage::death, Stage::hazard,
                  Stage::stomp, Stage::water},
        .knock_up = 2000,
        .bomb_sets_hit = true,
        .death_at = game::DeathAt::below_zero,
        .remains = game::Remains{},
        .other_form = game::row_of<game::canon_fire_flip_row>};
    return r;
}

void obj_canon_fire::fields(eng::FieldVisitor& v) {
    Enemy::fields(v);
    // Read from the mode; a room property cannot set them.
    double attack = mode_ == Mode::volley ? 1 : 0;
    double triger_now = mode_ == Mode::ready ? 0 : 1;
    v("flip", flip)("speed", speed)("attack", attack)("bullet_count", bullet_count)("triger",
                                                                                    triger_now);
}

void obj_canon_fire::motion() {
    char_* p = game::mortar_target(game());
    // Turning comes before the trigger test, so the box below already points toward the soldier in
    // the same step.
    if (p && hit != 0 && mode_ == Mode::ready) {
        const double side = p->x > x ? 1 : -1;
        image_xscale = side;
        speed = walk_speed * side;
    }
    if (p && mode_ == Mode::ready) {
        // Facing left at x 200 puts far at 104, so the box's corners come in either order.
        const double far = x + reach_ahead * image_xscale;
        if (game::soldier_in_box(*this, *p, x, y - reach_up_down, far, y + reach_up_down)) {
            mode_ = Mode::volley;
            set_sprite(fire_sprite);
            image_index = 0;
        }
    }

    if (mode_ == Mode::volley) {
        // speed itself is kept, so the patrol goes on in the same direction after the volley.
        if (body) body->set_velocity(0, body->vy());
        return;
    }
    // With walls on both sides the second test turns it back again.
    if (speed > 0 && wall_beside(1)) speed = -speed;
    if (speed < 0 && wall_beside(-1)) speed = -speed;
    // Ledges count only while it stands on ground; in the air the missing ground at a corner could
    // turn it.
    if (block_at(x, y + 1)) {
        if (speed > 0 && !ground_under_corner(1, ledge_reach)) speed = -speed;
        if (speed < 0 && !ground_under_corner(-1, ledge_reach)) speed = -speed;
    }
    if (body) body->set_velocity(speed, body->vy());
    if (speed != 0) image_xscale = sign_of(speed);
}

void obj_canon_fire::fire_one() {
    ++bullet_count;
    if (global.sfx == 1) game().audio().play_sound("s_copter", 50, false);
    const double sx = x, sy = y - muzzle_height;
    // Nobody to aim at (no soldier, or one waiting dead outside the room): a short lob ahead.
    char_* p = game::mortar_target(game());
    // With nobody there, facing left gives 20 * 150 / 64 * -1 = -46.875.
    const double push =
        p ? push_toward(sx, p->x) : lobbed_shell::push_for(blind_range) * image_xscale;
    lobbed_shell::throw_from(*this, game::canon_fire_bullet_row, sx, sy, push);
}

void obj_canon_fire::on_animation_end() {
    if (mode_ != Mode::volley) return;
    fire_one();
    // fire_one() has already counted this shell, so the count reads 1, 2, 3 here and is cleared at
    // 3 for the next volley.
    if (bullet_count < shells_per_volley) return;
    bullet_count = 0;
    mode_ = Mode::cooling;
    set_sprite(run_sprite);
    alarm[cool_down] = cooling_steps;
}

void obj_canon_fire::alarm_rule(int n) {
    if (n == cool_down && mode_ == Mode::cooling) mode_ = Mode::ready;
}
