/*
 * Flies the tank's shots and ends them in a burst. A shot's body only carries it; the hits are
 * found by the shot's own box tests in each step, first against blocks and then against the
 * soldier. The derived classes choose the picture, the sound and the burst, and the burst removes
 * itself when its animation ends.
 */
#include "game/bosses/tank/boss_tank_shots.h"

#include "engine/core/game.h"
#include "game/bosses/framework/boss_fight.h"
#include "game/globals.h"
#include "game/level/block.h"
#include "game/level/physics_categories.h"
#include "game/pause_freeze.h"
#include "game/player/char_.h"

namespace {

constexpr int impact_depth = -100;
// The shot's box meets the soldier a little late on its left.
constexpr double player_skin_left = 2;

template <class T>
eng::Instance* impact_at(eng::Instance& shot) {
    T* fx = shot.game().create<T>(shot.x, shot.y);
    fx->depth = impact_depth;
    fx->image_xscale = shot.image_xscale;
    return fx;
}

// Strict comparisons: boxes that only share an edge, one ending at x 10 and the other starting
// there, do not overlap.
bool overlaps(const eng::Box& a, const eng::Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

void tank_shot::on_create() {
    set_sprite(sprite_name());
    eng::BodyDef def = eng::body_at(eng::BodyType::dynamic, x, y);
    def.gravity = false;
    def.category = game::cat::shell;
    def.mask = 0;  // its own tests burst it
    eng::ShapeDef box;
    box.width = 4;
    box.height = 2;
    def.shapes.push_back(box);
    body = game().physics().create_body(this, def);
    if (global.sfx == 1) game().audio().play_sound(sound(), 51, false);
}

void tank_shot::on_step() {
    if (game::pause_freeze(*this)) return;
    // At scale 1 this gives -3, a flight to the left, the way the tank looks.
    if (body) body->set_velocity(-speed * image_xscale, 0);
    if (game::boss::remove_if_out_of_room(*this)) return;
    const eng::Box b = bbox();
    // Blocks come first: a shot that reaches a wall and the soldier in the same step bursts
    // without costing a heart.
    if (collision_rectangle<block>(b.left, b.top, b.right, b.bottom, false, true)) {
        burst();
        return;
    }
    char_* player = game::find_player(game());
    if (!player) return;
    eng::Box narrow = b;
    // A shot box from 10 to 14 is tested as 12 to 14.
    narrow.left += player_skin_left;
    if (!overlaps(narrow, player->bbox())) return;
    burst();
    game::boss::shot_hits_player(*player, *this);
}

// make_impact and shot_hits_player still read this shot after destroy(), so the object must stay
// readable until the step is over.
void tank_shot::burst() {
    destroy();
    make_impact();
}

eng::Instance* boss_bullet2::make_impact() {
    return impact_at<boss_bullet3>(*this);
}

eng::Instance* boss_bullet_b_1::make_impact() {
    return impact_at<boss_bullet_b_2>(*this);
}

void tank_shot_impact::on_create() {
    set_sprite(sprite_name());
    image_index = 0;
}

void tank_shot_impact::on_step() {
    game::pause_freeze(*this);
}

void tank_shot_impact::on_animation_end() {
    destroy();
}
