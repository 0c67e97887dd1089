/*
 * Runs the base ground walker as a small state machine: calm, angry, parked at a ledge, looking
 * around. motion() turns it, sets its velocity and starts an anger on sight or on a shot;
 * get_angry() arms the calm_down alarm, and alarm_rule() then renews the anger or starts the
 * look-around. The end of that animation brings back the calm walk. The sign of speed carries the
 * direction through all four states, so it must not be zeroed to make the walker stand still.
 */
#include "game/enemies/obj_dog.h"

#include <cmath>

#include "engine/core/game.h"
#include "game/enemies/enemi_flip_parent.h"
#include "game/player/char_.h"

using game::sign_of;

namespace {

constexpr double walk_speed = 1;
constexpr double run_speed = 1.5;
constexpr double start_hp = 160;
constexpr double sight_range = 128;
constexpr double eye_height = 8;
constexpr double glide_decay = 0.05;

const char* sprite_of(obj_dog::State s) {
    switch (s) {
        case obj_dog::State::angry:
            return "sprite_dog_run_angry";
        case obj_dog::State::parked:
            return "sprite_dog_park";
        case obj_dog::State::looking_around:
            return "sprite_dog_idle";
        case obj_dog::State::calm:
            break;
    }
    return "sprite_dog_run";
}

}  // namespace

void obj_dog::on_create() {
    make_body(game::BodyShape{});
    speed = walk_speed;
    omega = 0;
    flip = 0;
    hp = start_hp;
    hit = 0;
    triger = 0;
    boom = 0;
    enter(State::calm);
}

const game::EnemyRules& obj_dog::rules() const {
    static const game::EnemyRules r{.order = game::family_order,
                                    .knock_up = 2000,
                                    .bomb_sets_hit = true,
                                    .death_at = game::DeathAt::at_or_below_zero,
                                    .remains = game::Remains{},
                                    .other_form = game::kind_of<obj_dog_flip>};
    return r;
}

void obj_dog::fields(eng::FieldVisitor& v) {
    Enemy::fields(v);
    // Dumped as it always was; a room property cannot set it, the state decides.
    double angry_now = angry();
    v("flip", flip)("speed", speed)("angry", angry_now)("omega", omega)("triger", triger);
}

void obj_dog::enter(State s) {
    state_ = s;
    set_sprite(sprite_of(s));
}

const eng::KindInfo& obj_dog::quarry_kind() const {
    return game().registry().of<char_>();
}

// The line lies 8 px above the origin and reaches 128 px: from x = 100 with dir -1 it ends at -28.
eng::Instance* obj_dog::on_sight_line(double dir) const {
    const double eye = y - eye_height;
    return game().collision().line(x, eye, x + sight_range * dir, eye, quarry_kind(), false, this);
}

// The wall test stops at the player's x, so a block behind him does not hide him.
bool obj_dog::sees(double dir) const {
    eng::Instance* p = on_sight_line(dir);
    return p && !block_on_line(x, y - eye_height, p->x, y - eye_height);
}

// Each call sets the alarm anew, so a fresh sighting gives the full time again instead of adding
// to what was left.
void obj_dog::get_angry(double new_speed, int steps) {
    enter(State::angry);
    speed = new_speed;
    alarm[calm_down] = steps;
}

void obj_dog::motion() {
    // Between two walls the tests cancel out: 1 becomes -1 and then 1 again, so a boxed-in walker
    // keeps its direction.
    if (speed > 0 && wall_beside(1)) speed = -speed;
    if (speed < 0 && wall_beside(-1)) speed = -speed;

    const bool ground_right = ground_under_corner(1);
    const bool ground_left = ground_under_corner(-1);
    eng::Instance* p = quarry();

    // Running at the player over a ledge: stand at the edge and wait for him.
    if (p && is_angry()) {
        if (!ground_right && p->x > x) enter(State::parked);
        if (!ground_left && p->x < x) enter(State::parked);
    }
    // Only a walker with a block under it turns at a ledge. A parked one is left out, as it must
    // go on facing the player across the gap.
    if (state_ != State::parked && block_at(x, y + 1)) {
        if (!ground_right && speed > 0) speed = -speed;
        if (!ground_left && speed < 0) speed = -speed;
    }

    // Starting from 1, omega is 0.95 after the first step and reaches 0 on the twentieth. The
    // small tolerance absorbs rounding in the repeated subtraction, so the glide ends at exactly
    // 0.
    if (std::abs(omega) <= glide_decay + 1e-9)
        omega = 0;
    else
        omega -= glide_decay * sign_of(omega);

    // Looking around and parked move by the glide alone; speed is kept but not used as velocity.
    double vx = speed;
    if (state_ == State::looking_around || state_ == State::parked) {
        if (!ground_right)
            vx = 0;
        else if (!ground_left && omega < 0)
            vx = 0;
        else
            vx = omega;
    }
    if (body) body->set_velocity(vx, body->vy());

    if (speed != 0) image_xscale = sign_of(speed);
    const double facing = image_xscale;

    if (!p) return;
    // Sight comes before the shot answer, so a walker that has just seen him is already angry and
    // the shot does not turn it.
    if (!is_angry() && sees(facing)) get_angry(sign_of(speed) * run_speed, sight_anger_steps());
    if (hit != 0 && triger == 0 && !is_angry()) {
        triger = 1;
        // Straight below or above him: keep the way it faces.
        const double side = p->x > x ? 1 : p->x < x ? -1 : facing;
        get_angry(run_speed * side);
    }

    if (state_ == State::looking_around) {
        // Frame 1 of the look-around looks backwards. Facing right at index 1.4, it spots a player
        // on its left and runs off at -1.5.
        const bool looking_behind = image_index >= 1 && image_index < 2;
        if (!looking_behind && sees(facing)) get_angry(run_speed * facing);
        if (looking_behind && sees(-facing)) get_angry(-run_speed * facing);
    }
}

// The depth, facing and hp are written after the form is created, so they replace its starting
// values. carry_into() comes last and may still change them, and the walker is destroyed only
// after it has been copied.
void obj_dog::stomp_answer() {
    if (flip != 1 || !rules().other_form) return;
    eng::Instance* made = game().create(rules().other_form(game().registry()), x, y);
    if (auto* form = dynamic_cast<game::Enemy*>(made)) {
        form->depth = depth;
        form->image_xscale = image_xscale;
        form->hp = hp;
        carry_into(*form);
    }
    destroy();
}

// With the player still on the sight line the anger is renewed; with no player, or none on the
// line, the look-around begins with a glide of one px per step the way it faces.
void obj_dog::alarm_rule(int n) {
    if (n != calm_down) return;
    const double facing = image_xscale;
    if (quarry() && on_sight_line(facing)) {
        // Seen through a wall it stays angry and never calms down again.
        if (sees(facing)) get_angry(sign_of(speed) * run_speed);
        return;
    }
    enter(State::looking_around);
    // enter() keeps the frame index, so the look-around has to be put back to its first frame
    // here.
    image_index = 0;
    // The body and x are moved by the same pixel to keep them together.
    if (body) body->set_position(x + facing, y);
    x += facing;
    omega = facing;
    triger = 0;
}

void obj_dog::on_animation_end() {
    if (state_ != State::looking_around) return;
    enter(State::calm);
    // From the run back to the walk, keeping the direction.
    speed = sign_of(speed) * walk_speed;
}
