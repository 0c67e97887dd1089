/*
 * Drives platforms back and forth by giving their kinematic body a velocity each step. A step
 * freezes on pause, checks whether the player has started a waiting platform, then turns at
 * trap_stop_block markers and sets the velocity. The boss platform reuses all of this and adds a
 * halt through a hook.
 */
#include "game/level/platforms/trap_move.h"

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/level/platforms/platform_body.h"
#include "game/player/char_.h"

namespace {

// A marker 16 px under the top edge is just under a platform one tile high.
constexpr double bottom_probe = 16;

}  // namespace

void trap_move::on_create() {
    set_sprite("spr_trap_move");
    image_speed = 0;
    speed = params().speed;
    active = params().start == Start::at_once ? 1 : 0;
    body = game::platform_body(*this, eng::BodyType::kinematic);
}

void trap_move::on_step() {
    if (global.c_gamepause == 1) {
        game().deactivate(*this);
        return;
    }
    const Start start = params().start;
    // Tested before the move, so the platform leaves in this same step; the after_stand test below
    // the move costs it one step.
    if (active == 0 && start == Start::on_stand && stood_on()) active = 1;
    if (active == 1) {
        if (params().axis == Axis::horizontal)
            move_horizontally();
        else
            move_vertically();
    }
    if (active == 0 && start == Start::after_stand && stood_on()) active = 1;
}

bool trap_move::stood_on() const {
    const game::PixelEdges e = game::pixel_edges(*this);
    // The row just above the platform's top, where the feet of someone standing on it are.
    return collision_line<char_>(e.l, e.t - 1, e.r, e.t - 1, false, true) != nullptr;
}

void trap_move::move_horizontally() {
    const game::PixelEdges e = game::pixel_edges(*this);
    const bool left = collision_line<trap_stop_block>(e.l, e.b, e.l, e.t, false, true);
    // The hook may zero speed, and then neither turn below applies.
    before_left_turn(left);
    // Turning only when heading for the marker keeps a platform that still touches it from
    // flipping back next step.
    if (left && speed < 0) speed = -speed;
    if (speed > 0 && collision_line<trap_stop_block>(e.r, e.b, e.r, e.t, false, true))
        speed = -speed;
    if (body) body->set_velocity(speed, 0);
}

void trap_move::move_vertically() {
    const game::PixelEdges e = game::pixel_edges(*this);
    if (speed < 0 && collision_line<trap_stop_block>(e.l, e.t, e.r, e.t, false, true))
        speed = -speed;
    // With its top row at 100, a 16 px high platform ends at row 115 and this looks at 116.
    const double below = e.t + bottom_probe;
    if (speed > 0 && collision_line<trap_stop_block>(e.l, below, e.r, below, false, true))
        speed = -speed;
    if (body) body->set_velocity(0, speed);
}

void trap_move::fields(eng::FieldVisitor& v) {
    v("speed", speed)("active", active);
}

const trap_move::Params& trap_move_x_boss::params() const {
    static const Params boss{Axis::horizontal, 0.7, Start::on_stand};
    return boss;
}

void trap_move_x_boss::before_left_turn(bool at_left_marker) {
    // Set while moving right, stop takes effect only after the platform has turned and come back
    // to the left marker. The zero speed then lasts, as both turns need a nonzero one.
    if (at_left_marker && stop == 1 && speed < 0) speed = 0;
}

void trap_move_x_boss::fields(eng::FieldVisitor& v) {
    trap_move::fields(v);
    v("stop", stop);
}
