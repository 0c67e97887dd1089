#include "game/level/gate/trap_door.h"

#include "engine/core/game.h"
#include "engine/sprite/sprite.h"
#include "game/globals.h"
#include "game/headquarters/menu_help.h"
#include "game/level/block.h"
#include "game/pause_freeze.h"
#include "game/player/char_.h"
#include "game/player/death/char_die.h"
#include "game/player/pause.h"
#include "game/player/respawn/respawn.h"
#include "game/player/teleporter/tele_port_putton_room.h"

namespace game {

namespace {

constexpr const char* door_sprite = "spr_trap_door";
constexpr double wall_stretch = trap_door::wall_height / 16;

/** Whether some live active T satisfies pred; none in a world without that kind. */
template <class T, class Pred>
bool any_live(eng::Game& g, Pred pred) {
    if (!g.registry().find(typeid(T))) return false;
    for (T* i : g.all<T>())
        if (pred(*i)) return true;
    return false;
}

template <class T>
bool any_live(eng::Game& g) {
    return any_live<T>(g, [](const T&) { return true; });
}

/**
 * Whether the opened door may turn input on: only for a player who is playing. A dead
 * one, one still arriving or respawning, or one in a menu gets it back from whatever
 * holds him, and handing it over early would let him act inside it.
 */
bool player_may_take_control(eng::Game& g) {
    const char_* p = find_player(g);
    if (!p || p->phase != char_::Phase::in_play) return false;
    if (global.c_gamepause == 1) return false;
    if (any_live<char_die>(g) || any_live<blacktrack_setview>(g) ||
        any_live<char_teleport_effect>(g))
        return false;
    if (any_live<pause_>(g) || any_live<tele_port_close>(g)) return false;
    return !any_live<menu_help>(g, [](const menu_help& m) { return m.active == 1; });
}

}  // namespace

void trap_door::on_create() {
    set_sprite(door_sprite);
    image_index = shut_frame;
    image_speed = 0;
    depth = gate_depth;
    active = 0;
    close = 0;
    raise_wall();
}

void trap_door::on_step() {
    if (pause_freeze(*this)) return;
    if (wall_due == 1) raise_wall();
    if (active == 1 && motion == Motion::rest) play(Motion::opening);
    const char_* p = find_player(game());
    if (p && p->x > x + pass_distance && motion == Motion::rest && close == 0) {
        play(Motion::closing);
        close = 1;
    }
}

void trap_door::play(Motion m) {
    motion = m;
    if (m == Motion::opening) {
        image_speed = 1;  // on from the frame it shows
    } else {
        // From just past the last frame, so the open frame is the first one shown.
        image_index = sprite ? sprite->frame_count() : open_frame + 1;
        image_speed = -1;
    }
}

void trap_door::on_animation_end() {
    const Motion ended = motion;
    motion = Motion::rest;
    image_speed = 0;
    if (ended == Motion::opening) {
        image_index = open_frame;
        active = 0;
        remove_wall();
        if (player_may_take_control(game())) global.c_controll = 1;
    } else if (ended == Motion::closing) {
        image_index = shut_frame;
        // An `active` that came while it was closing is kept: the door opens next step,
        // so a boss beaten meanwhile never leaves the player shut in.
        const char_* p = find_player(game());
        if (p && p->x <= x + pass_distance) {
            // He walked back before it shut: it opens for him again and may close once more,
            // since a shut exit with him on the arena side is a dead end.
            active = 1;
            close = 0;
            return;
        }
        if (!wall_up()) raise_wall();
    }
}

bool trap_door::wall_up() const {
    return game().get(wall_) != nullptr;
}

void trap_door::raise_wall() {
    eng::Game& g = game();
    // A wall made around the player would trap him in it; it waits until he is clear.
    for (const char_* p :
         g.registry().find(typeid(char_)) ? g.all<char_>() : std::vector<char_*>{}) {
        const eng::Box b = p->bbox();
        if (b.left < x + wall_width && x < b.right && b.top < y + wall_height && y < b.bottom) {
            wall_due = 1;
            return;
        }
    }
    wall_due = 0;
    block* tile = g.create<block>(x, y);
    if (!tile) return;
    tile->depth = depth;
    tile->visible = false;  // the door is the picture
    tile->image_yscale = wall_stretch;
    tile->fit_body();
    wall_ = tile->handle();
}

void trap_door::remove_wall() {
    wall_due = 0;
    if (eng::Instance* w = game().get(wall_)) w->destroy();
    wall_ = {};
}

void trap_door::fields(eng::FieldVisitor& v) {
    v("active", active)("close", close)("wall_due", wall_due)("wall", wall_);
}

}  // namespace game
