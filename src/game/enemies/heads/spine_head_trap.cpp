/*
 * Runs an ambush from hidden wait to burst: the step notices the soldier and sets the alarm, the
 * alarm releases the leaping head and swaps in the burst sprite, and the end of that animation
 * removes the ambush.
 */
#include "game/enemies/heads/spine_head_trap.h"

#include "engine/core/game.h"
#include "game/enemies/heads/spine_heads.h"
#include "game/globals.h"
#include "game/pause_freeze.h"
#include "game/player/char_.h"

namespace {

constexpr double trigger_height = 48;
constexpr double head_dx = 8;  // the middle of its 16 px
constexpr const char* burst_sprite = "spr_spin_head_effect";

}  // namespace

void spine_head_trap::on_create() {
    set_sprite("spr_spine_head_trap");
    visible = false;
    depth -= 1;
}

void spine_head_trap::on_step() {
    const Params& t = trigger();
    // Being visible doubles as the latch, so a soldier who stays inside cannot restart the alarm.
    if (!visible &&
        collision_rectangle<char_>(x + t.left, y - trigger_height, x + t.right, y, false, true)) {
        visible = true;
        alarm[release] = release_steps;
        if (global.sfx == 1) game().audio().play_sound("s_obj_spine_trap", 51, false);
    }
    game::pause_freeze(*this);
}

void spine_head_trap::on_alarm(int n) {
    if (n != release) return;
    // Adding 1 undoes the step forward taken in on_create, so the head emerges behind the burst.
    if (auto* head = game().create<obj_spine_head_jump>(x + head_dx, y)) head->depth = depth + 1;
    set_sprite(burst_sprite);
    image_index = 0;
}

void spine_head_trap::on_animation_end() {
    // The waiting sprite's loops end here too, so only the burst may destroy it.
    if (sprite && sprite->name == burst_sprite) destroy();
}
