/*
 * Fires through two events: the alarm starts the recoil and rearms itself, then the end of the
 * animation puts the cannon back at rest and launches the shell.
 */
#include "game/enemies/cannons/wall_canon.h"

#include "engine/core/game.h"
#include "engine/physics/physics.h"
#include "game/enemies/cannons/obj_canon_trap_bullet.h"
#include "game/globals.h"
#include "game/inside_view.h"
#include "game/pause_freeze.h"

void wall_canon::on_create() {
    const Params& p = params();
    time = p.time;
    set_sprite(p.slow_shell ? "spr_wall_canon" : "spr_wall_canon1");
    image_xscale = p.facing;
    image_index = 0;
    image_speed = 0;
    depth = depth_placed;
    alarm[fire] = p.first;
}

void wall_canon::on_step() {
    game::pause_freeze(*this);
}

void wall_canon::on_alarm(int n) {
    if (n != fire) return;
    image_speed = firing_speed;
    // Counted from the start of the recoil, not from the launch, so the animation's length adds
    // nothing to the period: wall_canon_R starts its recoils at steps 50, 150 and 250.
    alarm[fire] = params().repeat;
}

void wall_canon::on_animation_end() {
    // Left running, the recoil would loop and launch a shell on every pass.
    image_speed = 0;
    image_index = 0;
    launch();
}

void wall_canon::launch() {
    const Params& p = params();
    eng::Game& g = game();
    if (p.slow_shell) {
        eng::Instance* shell = g.create(p.slow_shell, x, y);
        shell->depth = shell_depth;
    } else {
        auto* shell = g.create<obj_canon_trap_bullet>(x + trap_ahead * p.facing, y);
        shell->depth = shell_depth;
        if (shell->body) shell->body->set_velocity(trap_roll * p.facing, 0);
    }
    if (p.sound && global.sfx == 1 && game::inside_view(g, x, y))
        g.audio().play_sound("s_copter", 50, false);
}
