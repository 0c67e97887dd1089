/*
 * Waits until the soldier enters the watched box, then splashes, throws out a squid already in its
 * leap and destroys itself, so it works once.
 */
#include "game/enemies/hoppers/obj_squid_trap.h"

#include "engine/core/game.h"
#include "game/enemies/hoppers/hopper.h"
#include "game/globals.h"
#include "game/level/water/splash.h"
#include "game/pause_freeze.h"
#include "game/player/char_.h"

namespace {

constexpr double splash_rise = 16;
constexpr int sound_priority = 51;

}  // namespace

void obj_squid_trap::on_step() {
    const Params& p = params();
    if (!collision_rectangle<char_>(x + p.watch_from, y - watch_height, x + p.watch_to, y, false,
                                    true)) {
        game::pause_freeze(*this);
        return;
    }
    game::watter_splash(*this, x, y - splash_rise);
    if (global.sfx == 1) game().audio().play_sound("s_squid_jump", sound_priority, false);
    if (auto* squid = dynamic_cast<obj_hopper*>(game().create("obj_squid", x, y))) {
        // The order matters: leap() switches to the jump sprite, whose frames are counted below,
        // and its push does not read speed. The sound is declined because the trap has played its
        // own.
        squid->depth = depth;
        // Pushed the way a new squid faces, right, whichever way it then walks.
        squid->leap(squid->image_xscale, false);
        squid->speed = p.squid_speed;
        const int frames = squid->sprite ? squid->sprite->frame_count() : 1;
        // A negative frame counts back from the end: -1 on a sheet of 4 gives frame 3.
        squid->image_index = p.squid_frame < 0 ? frames + p.squid_frame : p.squid_frame;
    }
    destroy();
}
