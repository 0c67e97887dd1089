/*
 * Runs the pop-out crosses by passing turns at the end of each animation. Two groups wake each
 * other across the whole room, while the crosses of a row hand a wave to their right neighbour.
 * Both go through play() and rest(), with image_speed serving as the playing flag.
 */
#include "game/level/squares/trap_cross.h"
#include "engine/core/game.h"

namespace {

// Where a neighbour's resting shape is looked for, from the origin: 8 px into the
// next tile, 2 px down.
constexpr double row_probe_dy = 2;
constexpr double left_probe_dx = -8;
constexpr double right_probe_dx = 24;

}  // namespace

void cross_base::play(double frames_per_step) {
    if (playing()) return;
    image_speed = frames_per_step;
}

void cross_base::rest() {
    image_index = 0;
    image_speed = 0;
}

void trap_cross::on_create() {
    is_boss = 0;
    set_sprite("spr_trap_cross");
    image_index = 0;
    image_speed = 1;
}

void trap_cross::on_animation_end() {
    rest();
    // play() leaves a cross that is already popping alone, so several finishing together start the
    // group only once.
    for (trap_cross_delay_100* other : game().all<trap_cross_delay_100>()) other->play(1);
}

void trap_cross_delay_100::on_create() {
    is_boss = 0;
    set_sprite("spr_trap_cross");
    rest();
    alarm[start_alarm] = start_delay;
}

void trap_cross_delay_100::on_alarm(int n) {
    if (n == start_alarm) play(1);
}

void trap_cross_delay_100::on_animation_end() {
    rest();
    for (trap_cross* other : game().all<trap_cross>()) other->play(1);
}

void trap_cross_line::on_create() {
    is_boss = 0;
    set_sprite("spr_trap_cross_line");
    rest();
}

void trap_cross_line::on_step() {
    // The freeze is tested first, so a paused step does not use up the single lookup.
    if (pause_freeze() || placed_in_row) return;
    placed_in_row = true;
    // A cross with a left neighbour is not the first and waits for the wave.
    if (neighbour(left_probe_dx)) return;
    master = handle();
    play(wave_speed);
}

void trap_cross_line::on_animation_end() {
    rest();
    if (trap_cross_line* next = neighbour(right_probe_dx)) {
        // The handle travels with the wave, so the last cross knows where to restart; a lone cross
        // is its own master and replays itself.
        next->master = master;
        next->play(wave_speed);
    } else if (trap_cross_line* first = game().get<trap_cross_line>(master)) {
        first->play(wave_speed);
    }
}

trap_cross_line* trap_cross_line::neighbour(double dx) const {
    return collision_point<trap_cross_line>(x + dx, y + row_probe_dy, true, true);
}

void trap_cross_line::fields(eng::FieldVisitor& v) {
    trap_spine::fields(v);
    v("master", master);
}
