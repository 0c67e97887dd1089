/*
 * Plays a scripted fight as a chain of flags stepped by on_step: active opens the scene, jump and
 * bounce cover the leap onto the dog, and run holds from the landing to the end. Shooting runs
 * beside it on alarm 1, which start() and the landing arm and the take-off and leave() stop. Each
 * alarm swaps the sprite between the run and the shooting pose, and on_draw reads that same sprite
 * to place the gun. The flags move forward only, so the scene plays once and ends with the soldier
 * destroyed.
 */
#include "game/player/tutorial/char_shadow.h"

#include <cmath>

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/level/block.h"
#include "game/level/physics_categories.h"
#include "game/player/char_.h"
#include "game/player/physics_tuning.h"
#include "game/player/tutorial/ghost_dogs.h"
#include "game/player/tutorial/ghost_weapons.h"
#include "game/player/tutorial/soldier_body.h"
#include "game/startup/system_load.h"

namespace {

// A shot leaves on every second alarm, as the one between returns to the run sprite: one bullet in
// 6 steps.
constexpr int shot_every = 3;
constexpr int first_shot = 6;
constexpr double jump_drift = 0.4;
constexpr double bounce_drift = 1;
constexpr double walk_off = 1;
constexpr double muzzle_ahead = 13;
constexpr double eye_drop = 5;
// Some grip, so the sideways speed of the bounce dies out once it is down again.
constexpr double friction = 0.4;

void play(eng::Game& g, const char* sound, int priority) {
    if (global.sfx == 1) g.audio().play_sound(sound, priority, false);
}

}  // namespace

void char_shadow::fields(eng::FieldVisitor& v) {
    v("active", active)("attack", attack)("jump", jump)("bounce", bounce)("run", run);
    v("C_sprite_gun", C_sprite_gun)("C_sprite_decoi", C_sprite_decoi);
}

void char_shadow::on_create() {
    game::fill_look_tables();
    C_sprite_gun = global.char_gun_aray[1];
    C_sprite_decoi = global.char_decoi_array[4];
    set_sprite("c4run");
    image_speed = 0;
    image_alpha = alpha;
    image_xscale = 1;
    visible = false;
    active = jump = bounce = run = 0;
    attack = 1;
    // The body meets ground only. Dogs are found by the collision queries in on_step, so they
    // cannot push him.
    game::make_soldier_body(
        *this, {game::self_play_mass_kg, friction, game::cat::ghost, game::cat::ground});
}

const eng::Sprite* char_shadow::pose() const {
    return game().sprites().by_number(C_sprite_decoi);
}

// The player's box must overlap the area from x - 32 to x and from y - 48 to y; merely touching an
// edge does not count.
bool char_shadow::player_in_zone() const {
    const char_* p = game::find_player(game());
    if (!p) return false;
    const eng::Box b = p->bbox();
    return b.right > x - zone_width && b.left < x && b.bottom > y - zone_height && b.top < y;
}

void char_shadow::start() {
    alarm[1] = first_shot;
    active = 1;
    visible = true;
    if (char_* p = game::find_player(game())) {
        p->image_index = 0;
        p->image_speed = 0;
    }
}

// Every dog the query returns is flagged, not just the one touched; each answers the flag in its
// own step.
void char_shadow::stomp() {
    for (obj_dog_shadow* d : game().all<obj_dog_shadow>()) d->flip = 1;
    play(game(), "s_char_bounce", 51);
    bounce = 1;
    if (body) {
        // Clearing the fall speed keeps the rebound from depending on how fast he came down.
        body->set_velocity(bounce_drift, 0);
        body->apply_force(x, y, 0, -player_tuning::stomp_force);
    }
    if (auto* bomb = game().create<char_boom_shadow>(x, y)) bomb->depth = depth - 1;
}

// Probes the pixel row at his feet across his width. A box from 10.4 to 20.6 with its bottom at
// 99.6 is tested from x 10 to 20 at y 100.
bool char_shadow::landed() const {
    const eng::Box b = bbox();
    const double under = std::round(b.bottom);
    return collision_line<block>(std::round(b.left), under, std::round(b.right) - 1, under, false,
                                 true) != nullptr;
}

// Runs again on each step once the dogs are gone, because run stays 1. From alpha 0.6, losing
// 0.005 a step, the fade lasts about 120 steps.
void char_shadow::leave() {
    image_speed = 0.7;
    set_sprite("c4run");
    image_xscale = 1;
    if (body) body->set_velocity(walk_off, body->vy());
    attack = 0;
    alarm[1] = -1;
    image_alpha -= fade_per_step;
}

void char_shadow::on_step() {
    // Nothing happens before the player comes, and it comes only once.
    if (active == 0) {
        if (player_in_zone()) start();
        return;
    }
    if (jump == 0 && collision_point<obj_dog_shadow>(x + jump_ahead, y - eye_drop, false, true)) {
        jump = 1;
        if (body) {
            body->apply_force(x, y, 0, -player_tuning::stomp_force);
            // set_velocity replaces both components, so the current vertical speed is passed back
            // in.
            body->set_velocity(jump_drift, body->vy());
        }
        play(game(), "s_char_jump", 50);
        // attack stays 1 during the flight; the stopped alarm alone holds his fire until the
        // landing arms it again.
        alarm[1] = -1;
        set_sprite("c4run");
        image_index = 1;
    }
    // There is one stomp at most: bounce closes this branch until the landing, and run closes it
    // from then on.
    if (bounce == 0 && run == 0) {
        const eng::Box me = bbox();
        if (!game()
                 .collision()
                 .rectangle_all(me.left, me.top, me.right, me.bottom,
                                game().registry().of<obj_dog_shadow>(), false, this)
                 .empty())
            stomp();
    } else if (bounce == 1 && landed()) {
        bounce = 0;
        alarm[1] = first_shot;
        image_xscale = -1;
        image_index = 0;
        attack = 1;
        run = 1;
    }
    // A stomped dog lives on as the knocked-out kind, so both counts must reach zero before he
    // goes.
    if (run == 1 && game().count<obj_dog_shadow>() == 0 && game().count<obj_dog_flip_shadow>() == 0)
        leave();
    if (image_alpha < 0) destroy();
}

void char_shadow::on_alarm(int n) {
    if (n != 1 || attack != 1) return;
    alarm[1] = shot_every;
    const eng::Sprite* shooting = pose();
    if (sprite == shooting || !shooting) {
        set_sprite("c4run");
        return;
    }
    sprite = shooting;
    // The facing sign puts the flash at x + 13 when he looks right and at x - 13 when he looks
    // left.
    if (auto* muzzle = game().create<gun3effect1_shadow>(x + muzzle_ahead * image_xscale, y - 5)) {
        muzzle->depth = -99;
        muzzle->image_xscale = image_xscale;
    }
    play(game(), "s_char_shot_1", 50);
}

void char_shadow::on_draw() {
    eng::Renderer& r = game().renderer();
    eng::SpriteDraw how;
    how.xscale = image_xscale;
    how.alpha = image_alpha;
    if (sprite) r.draw_sprite(*sprite, frame(), x, y, how);
    // In the shooting pose the gun sits one pixel back, against his facing, which reads as recoil.
    const double d = sprite && sprite == pose() ? image_xscale : 0;
    if (const eng::Sprite* gun = game().sprites().by_number(C_sprite_gun))
        r.draw_sprite(*gun, frame() % gun->frame_count(), x - d, y, how);
}
