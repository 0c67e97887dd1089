#include "game/level/lasers/trap_laser.h"

#include "game/enemies/kill_write.h"
#include "game/globals.h"
#include "game/level/lasers/trap_laser_active.h"
#include "game/level/lasers/trap_laser_controll.h"
#include "game/player/char_.h"

namespace {

constexpr int laser_depth = 100;
constexpr double knock = 500;
// Steps a wall stays open after a mover last covered its middle.
constexpr int wall_open_steps = 50;
enum WallAlarm { alarm_close = 0 };

bool boxes_overlap(const eng::Box& a, const eng::Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void bring_controller(eng::Instance& emitter) {
    eng::Game& g = emitter.game();
    if (g.count<trap_laser_controll>() == 0) g.create<trap_laser_controll>(emitter.x, emitter.y);
}

}  // namespace

void trap_laser::on_create() {
    depth = laser_depth;
    set_sprite(params().on_sprite);
    // The vertical emitter's controller switches it on, so it goes off after; the
    // horizontal one goes off first and is left on by its controller.
    switch (params().emitter) {
        case Emitter::vertical:
            bring_controller(*this);
            active = 0;
            break;
        case Emitter::horizontal:
            active = 0;
            bring_controller(*this);
            break;
        case Emitter::none:
            active = 0;
            break;
    }
}

bool trap_laser::laser_step() {
    if (active == 1) {
        eng::Game& g = game();
        const eng::Box me = bbox();
        char_* player = game::find_player(g);
        if (player && boxes_overlap(player->bbox(), me)) {
            HurtSource src;
            // Against his facing, whichever side of the beam he stands on.
            src.force_x = -knock * player->image_xscale;
            src.force_y = -knock;
            src.needs_control = true;
            player->hurt(src);
        }
        // The kill rectangle is inclusive; the box is not.
        constexpr double inside = 1e-6;
        game::kill_write(g, me.left, me.top, me.right - inside, me.bottom - inside);
    }
    if (global.c_gamepause == 1) {
        game().deactivate(*this);
        return true;
    }
    return false;
}

void trap_laser::on_step() {
    laser_step();
}

void trap_laser::on_draw() {
    if (active == 1) {
        draw_self();
        return;
    }
    const char* off = params().off_sprite;
    const eng::Sprite* picture = off ? game().sprites().find(off) : nullptr;
    if (!picture || picture->frame_count() == 0) return;
    eng::SpriteDraw how;
    how.xscale = image_xscale;
    how.yscale = image_yscale;
    how.angle = image_angle;
    how.tint = image_blend;
    how.alpha = image_alpha;
    game().renderer().draw_sprite(*picture, frame() % picture->frame_count(), x, y, how);
}

void trap_laser::fields(eng::FieldVisitor& v) {
    v("active", active);
}

void trap_laser_line::on_create() {
    depth = laser_depth;
    set_sprite(params().on_sprite);
    active = 1;
}

void trap_laser_line::on_step() {
    if (laser_step()) return;
    // While a mover covers the middle the wall keeps restarting its open time, so a
    // mover slower than that time never meets a wall that flickers on for a step.
    if (collision_point<trap_laser_active>(x + 8, y + 8, false, true)) {
        active = 0;
        alarm[alarm_close] = wall_open_steps;
    }
}

void trap_laser_line::on_alarm(int n) {
    if (n == alarm_close) active = 1;
}
