// The soldier's damage: the one hurt sequence, his own damage tests, the stomp and death.
#include <cmath>
#include <string>

#include "engine/core/game.h"
#include "engine/outside/outside.h"
#include "game/enemies/heads/spine_heads.h"
#include "game/enemies/kamikaze/obj_bomb_explo.h"
#include "game/enemies/obj_dog.h"
#include "game/enemies/shots/straight_shot.h"
#include "game/field_read.h"
#include "game/globals.h"
#include "game/level/trap_spine.h"
#include "game/level/water/watter.h"
#include "game/level/water/watter_blast_effect.h"
#include "game/player/char_.h"
#include "game/player/death/char_die.h"
#include "game/player/death/death_photo.h"
#include "game/player/physics_tuning.h"
#include "game/player/respawn/respawn.h"
#include "game/player/respawn/shake.h"

namespace {

// An enemy whose top is at most this far above his box bottom was landed on.
constexpr double stomp_depth = 6;
// Pushes are forces, with negative y upwards; an explosion throws him up twice as hard as other
// hits.
constexpr double knock = 500;
constexpr double knock_up_explosion = 1000;

bool is_spiked_head(const eng::Instance& i) {
    return i.is<obj_spine_head>() || i.is<obj_spine_head_jump>();
}

/** Horizontal speed of a shot: its body's, or the field of a shot without one */
double shot_speed(eng::Instance& shot) {
    // A shot with neither body nor field counts as speed 0, which damage_tests() treats as flying
    // right.
    return shot.body ? shot.body->vx() : game::number_field(shot, "hspeed", 0);
}

}  // namespace

// Applies one hit and returns true, or returns false and changes nothing while an earlier hit
// still protects him or the source needs control he lacks. The pose, flash and protection end
// through on_alarm() and on_draw().
bool char_::hurt(const HurtSource& src) {
    if (hit != 0) return false;
    if (src.needs_control && global.c_controll != 1) return false;
    hit = 1;
    bool loud = src.sound == HurtSource::Sound::always ||
                (src.sound == HurtSource::Sound::while_alive && hp > 0);
    if (loud && global.sfx == 1) game().audio().play_sound("s_char_hit", 51, false);
    // A source marked heart_only_while_alive leaves 0 hearts at 0 instead of taking them to -1.
    if (!src.heart_only_while_alive || hp > 0) --hp;
    alarm[hit_pose] = 10;
    shader_var = 5;
    alarm[invulnerable] = 60;
    set_look_sprite(C_sprite_gethit);
    if (src.release_joint) release_joint();
    if (body) {
        // Stopping him first makes the knock the same whether he was falling, jumping or standing.
        body->set_velocity(0, 0);
        body->apply_force(x, y, src.force_x, src.force_y);
    }
    if (src.lock_jump) jumpactive = 1;
    return true;
}

// Returns false when he died or fell into water, which makes controls() skip the rest of the step.
// Each hit sets hit to 1, so a later test in the same step cannot take a second heart.
bool char_::damage_tests() {
    Edges e = edges();

    for (eng::Instance* ex : all_in_pixels<obj_bomb_explo>(e.l, e.t, e.r, e.b, true)) {
        int f = ex->frame();
        // Explosions outside their dangerous frames are skipped, and the first dangerous one ends
        // the search.
        if (f < obj_bomb_explo::first_dangerous_frame || f > obj_bomb_explo::last_dangerous_frame)
            continue;
        HurtSource src;
        // Pushes away from the centre of the blast; standing exactly on it counts as being to its
        // right.
        src.force_x = x < ex->x ? -knock : knock;
        src.force_y = -knock_up_explosion;
        src.sound = HurtSource::Sound::never;
        src.lock_jump = true;
        hurt(src);
        break;
    }

    // Tested after the explosion but before the other sources: a last heart lost to a blast kills
    // in this step, one lost to spines, a shot or an enemy in the next run of these tests.
    if (hp <= 0) {
        die(false);
        return false;
    }

    // Widened by a pixel on both sides, so spines he touches without overlapping count too.
    if (in_pixels<trap_spine>(e.l - 1, e.t, e.r + 1, e.b, true)) {
        HurtSource src;
        // Spines throw him against his facing: facing right gives -500.
        src.force_x = -knock * image_xscale;
        src.force_y = -knock;
        hurt(src);
    }

    // Tests his origin alone, not the whole box. The flag and the visibility check keep the fall
    // from being handled twice.
    if (watter* water = on_line<watter>(x, y, x, y, false);
        water && visible && jump_into_watter == 0) {
        global.c_camera_controll = 0;
        global.c_controll = 0;
        jump_into_watter = 1;
        visible = false;
        // Stops the protection timer, so hit stays 1 instead of being cleared while he is under
        // water.
        alarm[invulnerable] = -1;
        make<watter_blast_effect>(x, water->y, 101);
        // A hit still in effect has already cost a heart, so the water takes none: 3 hearts become
        // 2 with hit 0 and stay 3 with hit 1.
        if (hit == 0) {
            --hp;
            hit = 1;
        }
        if (hp > 0)
            make<blacktrack_setview>(x, y, depth);
        else
            die(true);
        return false;
    }

    if (obj_canon_bullet1* shot = in_pixels<obj_canon_bullet1>(e.l, e.t, e.r, e.b, false)) {
        HurtSource src;
        src.force_x = shot_speed(*shot) < 0 ? -knock : knock;
        src.force_y = -knock;
        hurt(src);
    }

    if (obj_dog* enemy = in_pixels<obj_dog>(e.l, e.t, e.r, e.b, false)) {
        const double top = enemy->bbox().top;
        const bool falling = body && body->vy() > 0;
        // With an enemy top at 100, a lower edge of 106 still counts as landing and 107 as a side
        // touch.
        const bool from_above = e.b <= top + stomp_depth;
        const bool flipped = enemy->flip != 0;
        HurtSource side;
        side.force_x = x < enemy->x ? -knock : knock;
        side.force_y = -knock;
        // While protected he can still stomp, but a touch costs nothing.
        if (hit == 1) {
            // Falling is required, so rising past the top of an enemy does not count as a stomp.
            if (from_above && falling) stomp(*enemy);
        } else if (is_spiked_head(*enemy)) {
            side.sound = HurtSource::Sound::while_alive;
            side.heart_only_while_alive = true;
            // A flipped enemy has already been stomped and no longer hurts.
            if (!flipped) hurt(side);
        } else if (!from_above) {
            side.heart_only_while_alive = true;
            if (!flipped) hurt(side);
        } else if (falling) {
            stomp(*enemy);
        }
    }
    return true;
}

// Bounces him off the enemy. Clearing the velocity first gives the same bounce from any height,
// and the flip mark makes damage_tests() treat later touches as harmless.
void char_::stomp(obj_dog& enemy) {
    release_joint();
    if (body) {
        body->set_velocity(0, 0);
        body->apply_force(x, y, 0, -player_tuning::stomp_force);
    }
    if (global.sfx == 1) game().audio().play_sound("s_char_bounce", 51, false);
    enemy.flip = 1;
}

// Leaves a corpse and a picture at the death spot and moves the hidden player aside. On land the
// picture is created before he is moved, in water after.
void char_::die(bool in_water) {
    // Where he stood: everything left behind stands there, not where his body is sent.
    death_x = x;
    death_y = y;
    const std::string room = game().room_name();
    auto report = [&] {
        std::string where = "X_" + std::to_string(std::lround(death_x)) + "_Y_" +
                            std::to_string(std::lround(death_y));
        game().outside().analytics("Level_Failed_" + room, room, room, where);
    };
    auto leave_body = [&](double body_y) {
        char_die* corpse = make<char_die>(death_x, body_y, -1000);
        if (!corpse) return corpse;
        corpse->image_xscale = image_xscale;
        // If the hurt sheet is missing, the corpse keeps the sprite it was created with.
        if (const eng::Sprite* pose = look(C_sprite_gethit)) corpse->sprite = pose;
        corpse->C_sprite_gun = C_sprite_gun;
        return corpse;
    };
    // Changes x, so everything after it has to use death_x and death_y.
    auto send_out = [&] { move_to(-99, body ? body->y() : y); };

    char_die* corpse = nullptr;
    if (!in_water) {
        make<char_take_picture>(death_x, death_y, depth);
        report();
        make<shake>(death_x, death_y, depth);
        send_out();
        corpse = leave_body(death_y);
    } else {
        report();
        make<shake>(death_x, death_y, depth);
        send_out();
        make<char_take_picture>(death_x, death_y, depth);
        corpse = leave_body(death_y + 100);
    }
    // Without control on_step() no longer calls controls(), so damage_tests() cannot bring him
    // here again.
    global.c_controll = 0;
    visible = false;
    global.c_camera_controll = 0;
    if (!in_water && corpse && corpse->body)
        corpse->body->apply_force(death_x, death_y, 0, -player_tuning::death_hop_force);
}
