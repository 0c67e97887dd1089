/*
 * Runs the wheel's fight as a cycle driven by alarms and by which sprite is showing. The trigger
 * arms the wake alarm, which starts the rolling; a wall hit reverses the speed and starts a chain
 * of alarms that ends in rolling again. At low hit points the chain detours through the cannon
 * sprites, whose animation ends throw the fireballs. Sprite, run and active together decide what a
 * step does, so a sprite change here is also a change of state.
 */
#include "game/bosses/wheel/boss_wheal_idle.h"

#include "game/bosses/framework/boss_death.h"
#include "game/bosses/framework/boss_fight.h"
#include "game/bosses/wheel/boss_wheal_bullet.h"
#include "game/bosses/wheel/boss_wheal_death.h"
#include "game/bosses/wheel/boss_wheal_pilot.h"
#include "game/bosses/wheel/wheel_body.h"
#include "game/globals.h"
#include "game/level/block.h"
#include "game/level/physics_categories.h"
#include "game/pause_freeze.h"
#include "game/player/char_.h"
#include "game/player/respawn/shake.h"

namespace {

// The soldier wakes it inside this box, from its origin to the right and up.
constexpr double wake_reach_x = 130, wake_reach_y = 100;
constexpr int wake_frames = 100;
constexpr int after_wall_frames = 100;
constexpr int pilot_frames = 30;        // the pilot shows this long when it only rolls
constexpr int pilot_after_volley = 60;  // ... and this long after a volley
constexpr int hop_to_roll_frames = 40;
constexpr double hop_force = 6000;
constexpr double bounce_x = 15000, bounce_y = 5000;
// Its wall lines stop above the floor it rolls on.
constexpr double wall_clearance = 5;
constexpr double pilot_dx = 5, pilot_dy = 32;  // where the thrown pilot starts
constexpr double pilot_draw_dy = 30;           // where the pilot sits on top
constexpr double muzzle_dy = 35;               // where fireballs leave the cannon
constexpr double aim_dy = 5;                   // the floor under the player, at its own height
constexpr double throw_up = 1200;
constexpr double throw_per_px = 230.0 / 64.0;
constexpr double wheel_friction = 0.6;

// Strict comparisons: boxes that merely share an edge do not overlap.
bool overlaps(const eng::Box& a, double l, double t, double r, double b) {
    return a.left < r && l < a.right && a.top < b && t < a.bottom;
}

}  // namespace

void boss_wheal_idle::on_create() {
    boss_part::on_create();
    set_sprite("spr_wheal_idle");
    image_speed = 1;
    game::boss::start_fight(full_hp);
    run = pilot = bullet_count = 0;
    pilot_xscale = 1;
    make_body();
}

void boss_wheal_idle::make_body() {
    body = wheel_tuning::make_disc(*this, wheel_tuning::wheel_radius, wheel_tuning::wheel_radius,
                                   wheel_tuning::wheel_mass_kg, game::cat::hazard,
                                   game::cat::ground, wheel_friction);
}

void boss_wheal_idle::on_step() {
    if (game::pause_freeze(*this)) return;
    test_trigger();
    if (active == 1) {
        // Walls come before the velocity. A hit switches to the flip sprite, so the next test
        // fails and the bounce force is not overwritten by the rolling speed.
        test_walls();
        if (run == 1 && sprite == game().sprites().find("spr_wheal_spine") && body)
            body->set_velocity(speed, body->vy());
    }
    // Last in the step, because it may destroy the wheel.
    end_of_fight();
}

void boss_wheal_idle::test_trigger() {
    // The sprite test stops the polling once the trigger has fired, as active stays 0 until the
    // wake alarm. With the wheel at 200, 300 the box spans 200 to 330 across and 200 to 300 down.
    if (active != 0 || sprite != game().sprites().find("spr_wheal_idle")) return;
    char_* player = game::boss::target(game());
    bool met = player && overlaps(player->bbox(), x, y - wake_reach_y, x + wake_reach_x, y);
    if (!game::boss::trigger(triggered, met)) return;
    alarm[wake] = wake_frames;
    set_sprite("spr_wheal_spine");
    if (body) body->apply_force(x, y, 0, -hop_force);
}

bool boss_wheal_idle::wall_on(double line_x) const {
    const eng::Box b = bbox();
    return collision_line<block>(line_x, b.bottom - wall_clearance, line_x, b.top, false, true) !=
           nullptr;
}

void boss_wheal_idle::test_walls() {
    const eng::Box b = bbox();
    // The pixel columns just outside its sides: it turns on touching a wall.
    if (speed > 0 && wall_on(b.right + 0.5))
        hit_wall(1);
    else if (speed < 0 && wall_on(b.left - 0.5))
        hit_wall(-1);
}

// Side is 1 for a wall on the right and -1 for the left. On the right, speed becomes -4, the force
// points left and up, and the pilot starts 5 px left of the origin. The reversed speed also keeps
// test_walls from reporting the same wall in the next step.
void boss_wheal_idle::hit_wall(int side) {
    if (global.sfx == 1) game().audio().play_sound("s_boss_hit_wall", 50, false);
    pilot_xscale = -side;
    game().create<shake1>(x, y)->depth = depth;
    speed = -roll_speed * side;
    set_sprite("spr_wheal_flip");
    // Without a volley, rolling resumes after 100 + 30 + 40 = 170 frames.
    alarm[after_wall] = after_wall_frames;
    if (body) body->apply_force(x, y, -bounce_x * side, -bounce_y);
    auto* thrown = game().create<boss_wheal_pilot>(x - pilot_dx * side, y - pilot_dy);
    thrown->depth = depth;
    thrown_pilot = thrown->handle();
}

void boss_wheal_idle::on_alarm(int n) {
    switch (n) {
        case wake:
            active = 1;
            // The first roll goes right, the side the wake box covers.
            speed = roll_speed;
            run = 1;
            break;
        case after_wall:
            run = 0;
            if (global.boss_hp > volley_hp) {
                pilot = 1;
                set_sprite("spr_wheal_spine");
                alarm[hop] = pilot_frames;
            } else {
                set_sprite("spr_wheal_canon_out");
                image_index = 0;
                char_* player = game::boss::target(game());
                block* ground =
                    player ? collision_point<block>(player->x, y + aim_dy, false, true) : nullptr;
                // The tile is chosen once for the whole volley. Over a gap the handle stays empty
                // and the first shot ends the volley.
                block_aim = ground ? ground->handle() : eng::Handle{};
            }
            break;
        case hop:
            // Looked up through the handle, so a pilot that is already gone is simply skipped.
            if (eng::Instance* thrown = game().get(thrown_pilot)) thrown->destroy();
            thrown_pilot = {};
            pilot = 0;
            set_sprite("spr_wheal_spine");
            if (body) body->apply_force(x, y, 0, -hop_force);
            alarm[roll_on] = hop_to_roll_frames;
            break;
        case roll_on:
            run = 1;
            break;
        default:
            break;
    }
}

// With aim_x 160 and the player at 170, the first lands at 168 and the sixth at 248. A player at
// exactly 168 counts as left.
double boss_wheal_idle::target_x(double aim_x, int n, double player_x) {
    const double first = aim_x + 8;
    const double side = player_x > first ? 1 : -1;
    return first + side * volley_spacing * (n - 1);
}

// Signed and proportional to distance: a target 64 px to the left gives -230.
double boss_wheal_idle::throw_force(double target, double from_x) {
    return (target - from_x) * throw_per_px;
}

void boss_wheal_idle::throw_fireball() {
    char_* player = game::boss::target(game());
    block* aim = game().get<block>(block_aim);
    if (!player || !aim) {
        bullet_count = volley_size;  // nobody to aim at, or no floor under him: it ends now
    } else {
        // Counted before aiming, since target_x numbers fireballs from 1. The player's position is
        // read anew for each shot, so the volley can change sides around the fixed tile.
        bullet_count += 1;
        auto* ball = game().create<boss_wheal_bullet>(x, y - muzzle_dy);
        ball->depth = 101;
        const double t = target_x(aim->x, bullet_count, player->x);
        if (ball->body)
            ball->body->apply_force(ball->x, ball->y, throw_force(t, ball->x), -throw_up);
    }
    // Both endings meet here: the spine sprite stops further shots, and the cleared count readies
    // the next volley.
    if (bullet_count >= volley_size) {
        run = 0;
        pilot = 1;
        set_sprite("spr_wheal_spine");
        alarm[hop] = pilot_after_volley;
        bullet_count = 0;
    }
}

void boss_wheal_idle::on_animation_end() {
    const eng::SpriteBank& bank = game().sprites();
    if (sprite == bank.find("spr_wheal_canon_shot")) {
        throw_fireball();
    } else if (sprite == bank.find("spr_wheal_canon_out")) {
        set_sprite("spr_wheal_canon_shot");
        image_index = 0;
    }
}

void boss_wheal_idle::on_draw_end() {
    const bool white = game::boss::flashing();
    if (pilot == 1) {
        const eng::Sprite* rider = game().sprites().find("spr_wheal_spine1");
        // The rider borrows the wheel's frame number, wrapped to its own sheet: frame 7 on a
        // four-frame sheet draws 3. The count test avoids a remainder by zero.
        if (rider && rider->frame_count() > 0)
            game::boss::draw_part(*this, rider, frame() % rider->frame_count(), x,
                                  y - pilot_draw_dy, pilot_xscale, white);
    }
    draw_part();
}

void boss_wheal_idle::on_frame_end() {
    game::boss::count_down_flash();
}

void boss_wheal_idle::end_of_fight() {
    if (!game::boss::beaten(game::boss::EndAt::zero_or_less)) return;
    // The death takes over position, facing and exit gate while the wheel still exists. A pilot
    // still in the air is removed too, as its hop alarm will no longer come.
    game::boss::create_death<boss_wheal_death>(game(), x, y, 99, image_xscale, exit_gate);
    for (boss_wheal_pilot* p : game().all<boss_wheal_pilot>()) p->destroy();
    destroy();
}

void boss_wheal_idle::fields(eng::FieldVisitor& v) {
    boss_part::fields(v);
    v("speed", speed)("run", run)("pilot", pilot)("pilot_xscale", pilot_xscale);
    v("bullet_count", bullet_count)("block_aim", block_aim)("thrown_pilot", thrown_pilot);
    v("triggered", triggered)("exit_gate", exit_gate);
}
