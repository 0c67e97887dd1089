#include "game/level/squares/trap_square.h"
#include "engine/core/game.h"

#include "game/level/block.h"

namespace {

// The tile sheet's metal plate, for the hub the spikes turn around.
constexpr int core_tile_frame = 12;

bool is_rest_position(double angle) {
    return angle == 90 || angle == 180 || angle == 270 || angle == 360;
}

}  // namespace

void trap_square::on_create() {
    is_boss = 0;
    const Params& p = params();
    set_sprite(p.big_core ? "spr_trap_square1" : "spr_trap_square");
    image_speed = 0;
    image_angle = p.start_angle;
    active = turning;
    // The core never turns: ground to stand on in the middle of the spikes.
    const double half = p.big_core ? 16 : 8;
    for (double cy = y - half; cy < y + half; cy += 16)
        for (double cx = x - half; cx < x + half; cx += 16) {
            block* tile = game().create<block>(cx, cy);
            tile->image_index = core_tile_frame;
            tile->depth = depth - 1;
        }
}

void trap_square::on_step() {
    if (pause_freeze() || active != turning) return;
    const double turn = params().turn;
    image_angle += turn;
    if (turn > 0 && image_angle > 360) image_angle -= 360;
    // Kept as designed: a clockwise square shows 370 for a step on its way to 360,
    // a flick back at the upright that makes that rest come two steps late.
    if (turn < 0 && image_angle < 0) image_angle = 360 - image_angle;
    if (is_rest_position(image_angle)) {
        active = resting;
        alarm[rest_alarm] = time;
    }
}

void trap_square::on_alarm(int n) {
    if (n == rest_alarm) active = turning;
}

void trap_square::fields(eng::FieldVisitor& v) {
    trap_spine::fields(v);
    v("time", time);
}
