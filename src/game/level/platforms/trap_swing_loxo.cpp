#include "game/level/platforms/trap_swing_loxo.h"

#include <algorithm>

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/level/platforms/platform_body.h"
#include "game/player/char_.h"

namespace {

constexpr double spring_force = 3000;  // world units, upward
// A body resting on the pad still reports a little of each step's gravity; only a
// fall well past that is a landing (about a pixel's drop at the world's gravity).
constexpr double landing_speed = 0.5;  // px per step, downward
constexpr int sound_priority = 51;
// After the soldier's own step (group 0): stepping first, the pad would take his joint
// and his ride would join him to the pad again in the same step, and that joint then
// holds back the throw.
constexpr int after_the_soldier = 1;

}  // namespace

void trap_swing_loxo::on_create() {
    set_sprite("spr_trap_swing_loxo");
    image_index = 0;
    image_speed = 0;
    step_group = after_the_soldier;
    body = game::platform_body(*this, eng::BodyType::static_body);
}

void trap_swing_loxo::on_step() {
    if (global.c_gamepause == 1) {
        game().deactivate(*this);
        return;
    }
    char_* soldier = game().first<char_>();
    const double fall_before = fall_seen;
    fall_seen = soldier && soldier->body ? soldier->body->vy() : 0;
    if (!at_rest()) return;
    const game::PixelEdges e = game::pixel_edges(*this);
    char_* player = collision_line<char_>(e.l, e.t - 1, e.r + 1, e.t - 1, false, true);
    if (!player || !player->body) return;
    // Someone standing or walking on the pad keeps his riding joint: taking it every
    // step only for the ride to make it again is churn, and nothing is thrown.
    const double fall = player == soldier ? std::max(fall_before, fall_seen) : fall_seen;
    if (fall <= landing_speed) return;
    throw_up(*player);
}

void trap_swing_loxo::throw_up(char_& player) {
    if (player.phy_joint != 0) {
        player.release_joint();
        player.phy_joint = 0;
    }
    player.body->set_velocity(0, 0);
    player.body->apply_force(player.x, player.y, 0, -spring_force);
    image_index = 0;
    image_speed = 1;
    if (global.sfx == 1) game().audio().play_sound("s_trap_spring", sound_priority, false);
}

void trap_swing_loxo::on_animation_end() {
    image_index = 0;
    image_speed = 0;
}

void trap_swing_loxo::fields(eng::FieldVisitor& v) {
    v("fall_seen", fall_seen);
}
