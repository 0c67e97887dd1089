// The soldier's step: camera, riding, safe ground, input and the pad switch.
#include <algorithm>

#include "engine/core/game.h"
#include "engine/input/keycodes.h"
#include "engine/outside/outside.h"
#include "engine/services/settings.h"
#include "game/globals.h"
#include "game/headquarters/booth/menu_char_swich.h"
#include "game/headquarters/menu_help.h"
#include "game/level/block.h"
#include "game/level/carts/block_spine_am.h"
#include "game/level/platforms/trap_swing_loxo.h"
#include "game/player/char_.h"
#include "game/player/pause.h"
#include "game/player/physics_tuning.h"
#include "game/player/weapons/char_boom.h"
#include "game/startup/ads_clock.h"

namespace {

constexpr int key_escape = eng::key::escape;
constexpr int key_store_page = eng::key::f8;
// The camera follows vertically once he is within 56 pixels of the view's upper or lower edge.
constexpr double camera_band = 56;
constexpr double take_over_step = 16;

// One gun's firing data: lock is the number of steps until the next shot, ahead and up place the
// muzzle relative to him.
struct Shot {
    int lock;
    double ahead, up;
    const char* sound;
    int priority;
};

/** The four guns that fire; any other gun number has none. */
const Shot* shot_of(int gun_num) {
    static const Shot shots[] = {
        {6, 13, 5, "s_char_shot_1", 50},
        {5, 13, 5, "s_char_shot_1", 49},
        {4, 15, 5, "s_char_shot", 49},
        {4, 17, 6, "s_char_shot", 49},
    };
    return gun_num >= 1 && gun_num <= 4 ? &shots[gun_num - 1] : nullptr;
}

// A gun without a muzzle still locks the trigger like gun 1, so the pose keeps answering fire.
constexpr int silent_gun_lock = 6;

// Static bodies do not move, which lets ride() keep a joint when he walks from one to another.
bool still(const eng::Body& b) {
    return b.type() == eng::BodyType::static_body;
}

void play(eng::Game& g, const char* sound, int priority) {
    if (global.sfx == 1) g.audio().play_sound(sound, priority, false);
}

}  // namespace

// The camera runs before the controls, so it follows the position he had at the start of the step.
// Riding and safe ground are handled without control as well; damage and movement need it.
void char_::on_step() {
    game::ads_clock_advance(game());
    if (global.c_camera_controll == 1) camera();
    ride();
    record_safe_ground();
    if (global.c_controll == 1) controls();
    pad_switch();
    if (game().input().pressed(key_escape)) game().restart_game();
}

void char_::camera() {
    eng::View& view = game().view();
    const double vw = view.width, vh = view.height;
    // a room smaller than the view keeps the camera at 0 instead of a negative corner
    const double max_x = std::max(0.0, game().room_width() - vw);
    const double max_y = std::max(0.0, game().room_height() - vh);
    // Centres him: x 400 in a view 320 wide gives 240.
    if (view.x >= 0 && view.x <= max_x) viewx = x - vw / 2;
    viewx = std::clamp(viewx, 0.0, max_x);
    if (global.screan_move_take_over == 0) {
        // In a view 180 high the camera rests while he is 56 to 124 pixels below its top; beyond
        // that it moves just enough to keep him on the limit.
        if (y - view.y < camera_band)
            viewy = y - camera_band;
        else if (y - view.y > vh - camera_band)
            viewy = y - (vh - camera_band);
    } else {
        // the last step stops on the offset, which need not be a whole number of steps away
        const double to = global.screan_move_take_over_offset;
        // From 430 to an offset of 400 the steps are 414, then 400 rather than 398.
        if (viewy > to) viewy = std::max(viewy - take_over_step, to);
        if (viewy < to) viewy = std::min(viewy + take_over_step, to);
    }
    viewy = std::clamp(viewy, 0.0, max_y);
    view.x = viewx;
    view.y = viewy;
}

// Removes the joint but keeps its number. The non-zero number stops ride() from joining him again
// while his feet are still near the ground; ride() resets it once he has left.
void char_::release_joint() {
    if (phy_joint != 0) game().physics().remove_joint(phy_joint);
}

// Accepts null, so callers can pass a search result directly.
bool char_::rideable(const block* b) const {
    return b && b->body && !b->is<block_spine_am>();
}

void char_::join(block& ground) {
    phy_joint = game().physics().add_friction_joint(
        body, ground.body, player_tuning::ride_max_force, player_tuning::ride_max_torque);
    // Kept as a handle and looked up again in ride(), because the block may be gone by then.
    riding_on = ground.handle();
}

// Ties him to the block under his feet with a friction joint, so a moving platform carries him. It
// joins on contact, changes over when another block is under his centre, and lets go once nothing
// is below.
void char_::ride() {
    if (!body) return;
    Edges e = edges();
    // Looks one pixel below his inclusive bottom edge, where a block he stands on begins.
    block* under = on_line<block>(e.l, e.b + 1, e.r - 1, e.b + 1, false);
    if (under && phy_joint == 0 && rideable(under)) {
        join(*under);
    } else if (phy_joint != 0 && game().physics().joint_exists(phy_joint)) {
        // He rides what is under his feet: stepping from one body onto another takes the
        // joint along, or a bank would hold him while the platform slides away. Between
        // two bodies that never move the joint stays, as it would change nothing.
        block* feet = on_line<block>(x, e.b + 1, x, e.b + 1, false);
        const eng::Instance* ridden = game().get(riding_on);
        // If the ridden block is gone, ridden is null and he changes over to the one under his
        // feet.
        if (rideable(feet) && feet != ridden &&
            !(ridden && ridden->body && still(*ridden->body) && still(*feet->body))) {
            game().physics().remove_joint(phy_joint);
            join(*feet);
        }
    }
    // Searches one pixel deeper than the joining test, so a one-pixel gap does not end the ride.
    if (phy_joint != 0 && !on_line<block>(e.l, e.b + 2, e.r, e.b + 2, false)) {
        release_joint();
        phy_joint = 0;
    }
}

// Remembers the last block under his origin for putting him back later. In the air, or on a
// trap_swing_loxo, the previous record stands.
void char_::record_safe_ground() {
    block* ground = on_line<block>(x, y + 1, x, y + 1, false);
    if (!ground || ground->is<trap_swing_loxo>()) return;
    global.block_backtrack = ground->handle();
    x_phy_blacktrack = body ? body->x() : x;
    y_phy_blacktrack = ground->body ? ground->body->y() : ground->y;
    // The block's x is stored beside his own, so his offset on it can still be worked out after it
    // has moved.
    block_x_blacktrack = ground->body ? ground->body->x() : ground->x;
}

// True on every step the key or button is down; a negative pad number means no pad is asked.
bool char_::held(int key, int pad_button) const {
    const eng::Input& in = game().input();
    if (in.check(key)) return true;
    return global.game_padnum >= 0 && in.pad_check(global.game_padnum, pad_button);
}

// Like held(), but for a new press, so holding the key does not repeat a pause or a bomb.
bool char_::pressed(int key, int pad_button) const {
    const eng::Input& in = game().input();
    if (in.pressed(key)) return true;
    return global.game_padnum >= 0 && in.pad_pressed(global.game_padnum, pad_button);
}

// Runs the player's actions in a fixed order. The pause and bomb come before the damage tests and
// so still work on the step he dies; movement and firing do not.
void char_::controls() {
    if (game().input().pressed(key_store_page)) {
        const eng::Settings& s = game().settings();
        std::string page = s.get("links", "store_page", "");
        // On iOS its own link wins, with the general one as fallback; an empty result opens
        // nothing.
        if (game().system() == eng::System::ios) page = s.get("links", "store_page_ios", page);
        if (!page.empty()) game().outside().open_url(page);
    }
    if (pressed(global.Pkey, global.Pkey_GP)) make<pause_>(x, y, depth);
    if (boom_delay == 0 && pressed(global.Ikey, global.Ikey_GP)) {
        boom_delay = 1;
        // Another bomb is possible after 40 steps, when on_alarm() clears boom_delay.
        alarm[bomb_lock] = 40;
        make<char_boom>(x, y - 2, depth - 1);
        play(game(), "s_char_drop_boom", 50);
    }
    if (!damage_tests()) return;
    walk();
    animate();
    jump();
    cap_fall();
    fire();
    talk();
}

// Shifts his position directly instead of setting a velocity, so he stops as soon as the key is
// released. Each side is checked one pixel outside the box, and with both keys held the edges are
// read again after the left step.
void char_::walk() {
    const double step = player_tuning::walk_step;
    if (held(global.Akey, global.Akey_GP)) {
        Edges e = edges();
        if (!on_line<block>(e.l - 1, e.b, e.l - 1, e.t, false)) {
            move_to((body ? body->x() : x) - step, body ? body->y() : y);
            image_xscale = -1;
            image_speed = 0.7;
        }
    }
    if (held(global.Dkey, global.Dkey_GP)) {
        Edges e = edges();
        if (!on_line<block>(e.r + 1, e.b, e.r + 1, e.t, false)) {
            move_to((body ? body->x() : x) + step, body ? body->y() : y);
            image_xscale = 1;
            image_speed = 0.7;
        }
    }
}

// Has to follow walk(), whose running speed it overrides: frame 1 is frozen in the air and frame 0
// while standing without a direction key.
void char_::animate() {
    Edges e = edges();
    if (!on_line<block>(e.l, e.b + 2, e.r, e.b + 2, false)) {
        image_index = 1;
        image_speed = 0;
    } else if (!held(global.Akey, global.Akey_GP) && !held(global.Dkey, global.Dkey_GP)) {
        image_index = 0;
        image_speed = 0;
    }
}

// Uses held(), so keeping the key down jumps again after landing, once the 20-step lock is over.
void char_::jump() {
    if (!body || jumpactive != 0 || !held(global.Kkey, global.Kkey_GP)) return;
    Edges e = edges();
    if (!on_line<block>(x - 5, e.b + 2, x + 5, e.b + 2, true)) return;
    // The friction joint would otherwise hold him back against the jump.
    release_joint();
    // Raised two pixels and stopped first, so each jump starts clear of the ground and from the
    // same speed.
    move_to(body->x(), body->y() - 2);
    body->set_velocity(0, 0);
    body->apply_force(x, y, 0, -player_tuning::jump_force);
    play(game(), "s_char_jump", 50);
    jumpactive = 1;
    alarm[jump_lock] = 20;
}

void char_::cap_fall() {
    if (!body) return;
    // Gravity adds its pull inside the coming physics step, so the cap leaves room for
    // it: the body then moves at most the cap in any step and reports the cap after.
    const double limit = player_tuning::fall_cap - game().physics().gravity();
    // Rising speeds are negative and pass unchanged; sideways speed is kept.
    if (body->vy() > limit) body->set_velocity(body->vx(), limit);
}

// Fires while the key is held, as often as the gun's lock allows: every 6 steps for gun 1, every 4
// for guns 3 and 4.
void char_::fire() {
    if (attack != 0 || !held(global.Jkey, global.Jkey_GP)) return;
    // The same key starts a talk, so no shot is fired next to a talking character.
    if (on_line<menu_help>(x, y, x, y - 16, false)) return;
    attack = 1;
    if (const Shot* s = shot_of(global.gun_num)) {
        alarm[fire_lock] = s->lock;
        // Multiplying by image_xscale mirrors the offset: gun 1's muzzle is at x + 13 facing right
        // and x - 13 facing left.
        if (eng::Instance* muzzle =
                make_named(guneffect, x + s->ahead * image_xscale, y - s->up, -99))
            muzzle->image_xscale = image_xscale;
        play(game(), s->sound, s->priority);
    } else {
        alarm[fire_lock] = silent_gun_lock;
    }
    // Shows the firing pose when he stands still on frame 0, the state animate() leaves behind; a
    // run or jump is not interrupted.
    if (image_speed == 0 && frame() == 0) alarm[fire_pose] = 1;
}

// Starts the talk and takes away control and HUD; the hand_back alarm turns both on again.
void char_::talk() {
    menu_help* menu = on_line<menu_help>(x, y, x, y - 16, false);
    if (!menu || !held(global.Jkey, global.Jkey_GP)) return;
    // This menu gets him lined up with its own x, at his current height.
    if (menu->is<menu_char_swich>())
        move_to(menu->body ? menu->body->x() : menu->x, body ? body->y() : y);
    play(game(), "s_char_menu_click", 50);
    menu->active = 1;
    global.c_controll = 0;
    global.c_draw_gui = 0;
    image_index = 0;
    image_speed = 0;
}

// Keeps the current pad while it is connected. Otherwise the loop runs to its end and the highest
// connected slot wins: with 0 and 2 connected it takes 2, with none the number stays as it was.
void char_::pad_switch() {
    const eng::Input& in = game().input();
    if (!in.pads_supported()) return;
    if (global.game_padnum >= 0 && in.pad_connected(global.game_padnum)) return;
    for (int slot = 0; slot < in.pad_count(); ++slot)
        if (in.pad_connected(slot)) global.game_padnum = slot;
}
