/*
 * Loops an animation with a rest between passes: the end of a pass stops it on frame 0 and sets
 * alarm 0, which starts it again.
 */
#include "game/level/water/object277.h"

#include "game/globals.h"

namespace {

constexpr int rest_frames = 200;

}  // namespace

void object277::on_create() {
    set_sprite(global.ads == 0 ? "pellwick_text" : "spr_object277");
    image_speed = 1;
}

void object277::on_alarm(int n) {
    if (n == 0) image_speed = 1;
}

void object277::on_animation_end() {
    image_index = 0;
    image_speed = 0;
    alarm[0] = rest_frames;
}
