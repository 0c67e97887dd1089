/*
 * Runs the tutorial fight as a state machine on the string act. He starts in "stay", goes to
 * "jump" when a dog comes close, to "walk" after a stomp and to "idle" at a turn marker or after a
 * missed jump; from "idle" the next dog makes him jump again. "stop" is final and is entered from
 * whichever state he is in once no dog is left. on_step runs one state rule each step, while alarm
 * 0 ticks throughout and shoots only in "idle". on_draw takes the gun's offset from the sprite
 * those two have chosen.
 */
#include "game/player/tutorial/char_tutorrial.h"

#include <cmath>

#include "engine/core/game.h"
#include "engine/input/keycodes.h"
#include "engine/outside/outside.h"
#include "game/enemies/enemi_flip_parent.h"
#include "game/enemies/obj_dog.h"
#include "game/enemies/stay/obj_dog1.h"
#include "game/globals.h"
#include "game/level/block.h"
#include "game/level/coins/obj_coin5.h"
#include "game/level/physics_categories.h"
#include "game/player/physics_tuning.h"
#include "game/player/tutorial/soldier_body.h"
#include "game/player/weapons/char_boom.h"
#include "game/startup/fades.h"
#include "game/startup/system_load.h"

namespace {

constexpr int tutorial_look = 4;
constexpr int tutorial_gun = 1;
// Whatever gun 1 has been upgraded to; the next level's soldier reads the stored damage again.
constexpr int tutorial_gun_damage = 14;
constexpr double jump_reach = 48;
constexpr double marker_reach = 32;
constexpr double eye_drop = 5;
constexpr double muzzle_ahead = 13;
constexpr double stomp_depth = 6;  // how far below the dog's top his feet may be
// Steps after the take-off before touching ground counts as a landing.
constexpr int take_off_steps = 5;
constexpr int shot_every = 3;

void play(eng::Game& g, const char* sound, int priority) {
    if (global.sfx == 1) g.audio().play_sound(sound, priority, false);
}

}  // namespace

void char_tutorrial::fields(eng::FieldVisitor& v) {
    char_::fields(v);
    v("act", act)("bomb_count", bomb_count)("a", a)("decoi_x", decoi_x);
    v("stop_steps", stop_steps)("air_steps", air_steps);
}

void char_tutorrial::on_create() {
    if (game().system() == eng::System::android)
        game().outside().analytics("enter_tutorial", "", "", "");
    // With a height of 180 the view starts at y -20 and still ends at 160.
    eng::View& view = game().view();
    view.width = global.width;
    view.height = global.heigh;
    view.x = 0;
    // the floor stays where a 160-high view has it; a taller view opens above
    view.y = -(global.heigh - 160);
    game().set_gui_size(3 * global.width, 3 * global.heigh);
    global.c_gamepause = 0;

    game().physics().set_gravity(player_tuning::gravity);
    // frictionless, as the player: the walk speed he is given lasts
    game::make_soldier_body(*this,
                            {game::self_play_mass_kg, 0, game::cat::player, game::cat::ground});
    // Comes before the lookups below, which read the look arrays.
    game::fill_look_tables();
    C_sprite_run = global.char_run_aray[tutorial_look];
    C_sprite_decoi = global.char_decoi_array[tutorial_look];
    C_sprite_gun = global.char_gun_aray[tutorial_gun];
    phase = Phase::in_play;
    depth = 0;
    image_xscale = 1;

    set_sprite("c4run");
    image_speed = 0;
    act = "stay";
    set_vx(0);
    bomb_count = a = stop_steps = air_steps = 0;
    // The alarm ticks from creation although "stay" does not shoot, so no state has to arm it
    // later.
    alarm[0] = shot_every;
    global.Gun1_dame = tutorial_gun_damage;
}

const eng::Sprite* char_tutorrial::run_sprite() const {
    return game().sprites().by_number(C_sprite_run);
}

const eng::Sprite* char_tutorrial::pose_sprite() const {
    return game().sprites().by_number(C_sprite_decoi);
}

double char_tutorrial::vx() const {
    return body ? body->vx() : 0;
}

// Changes the sideways speed only; the vertical speed is handed back so that a jump or fall goes
// on undisturbed.
void char_tutorrial::set_vx(double v) {
    if (body) body->set_velocity(v, body->vy());
}

// Tests a single point one pixel under his origin, so with only the edge of a foot over a block he
// counts as airborne.
bool char_tutorrial::on_ground() const {
    return collision_point<block>(x, y + 1, false, true) != nullptr;
}

// Counts the knocked-out kind as well, or the fight would end at the first stomp.
bool char_tutorrial::fight_is_on() const {
    return game().count<obj_dog1>() > 0 || game().count<obj_dog_flip1>() > 0;
}

void char_tutorrial::on_step() {
    if (game().input().pressed(eng::key::escape)) {
        game().restart_game();
        return;
    }
    // A dog that drowned or fell on a hazard ends the fight too, or he would wait for ever.
    if (act != "stop" && !fight_is_on()) act = "stop";
    // act may have just become "stop" above, in which case stop_state already runs in this step.
    if (act == "stay" || act == "idle")
        stay_or_idle();
    else if (act == "jump")
        jump_state();
    else if (act == "walk")
        walk_state();
    else if (act == "stop")
        stop_state();
    // Comes after the state rule and so overrides any image_speed set there: the legs move only
    // while he moves on the ground.
    image_speed = vx() != 0 && on_ground() ? 0.8 : 0;
}

void char_tutorrial::stay_or_idle() {
    image_index = 0;
    const double f = image_xscale;
    if (!collision_line<obj_dog>(x, y - eye_drop, x + jump_reach * f, y - eye_drop, false, true))
        return;
    // He is standing still here, so the jump goes straight up and the dog has to run in under him.
    if (body) body->apply_force(x, y, 0, -player_tuning::jump_force);
    act = "jump";
    air_steps = 0;
    image_index = 1;
    // He may be leaving "idle" in the shooting pose, which would also keep the gun shifted.
    if (const eng::Sprite* run = run_sprite()) sprite = run;
}

void char_tutorrial::jump_state() {
    ++air_steps;
    const eng::Box me = bbox();
    const bool falling = body && body->vy() > 0;
    for (eng::Instance* d : game().collision().rectangle_all(
             me.left, me.top, me.right, me.bottom, game().registry().of<obj_dog>(), false, this)) {
        // A touch counts as a stomp only while he falls with his feet near the dog's top: with the
        // top at y 100, feet at 106 pass and at 107 do not. falling also implies a body, so the
        // calls below need no check of their own.
        if (!falling || me.bottom > d->bbox().top + stomp_depth) continue;
        body->set_velocity(0, 0);
        play(game(), "s_char_bounce", 51);
        body->apply_force(x, y, 0, -player_tuning::stomp_force);
        static_cast<obj_dog*>(d)->flip = 1;
        act = "walk";
        // Restarts the count in walk_state, so each stomp brings its own bomb.
        bomb_count = 0;
        return;
    }
    // The sixth step is the first that can count as a landing, and rising still rules it out. The
    // stomp is tested before this, so it wins when both happen in one step.
    if (air_steps > take_off_steps && on_ground() && !(body && body->vy() < 0)) missed_jump();
}

void char_tutorrial::missed_jump() {
    // The dog ran past underneath: it is behind him now, so he turns to it.
    eng::Instance* nearest = nullptr;
    for (obj_dog* d : game().all<obj_dog>())
        if (!nearest || std::abs(d->x - x) < std::abs(nearest->x - x)) nearest = d;
    // With no dog, or one at exactly his x, he keeps his facing.
    if (nearest && nearest->x != x) image_xscale = nearest->x > x ? 1 : -1;
    act = "idle";
}

void char_tutorrial::walk_state() {
    if (const eng::Sprite* run = run_sprite()) sprite = run;
    ++bomb_count;
    // The equality gives one bomb per stomp, on the tenth step. The walk starts on that step too:
    // the stomp left him without sideways speed, and this sets 1 or -1 by his facing.
    if (bomb_count == bomb_step) {
        if (char_boom* bomb = game().create<char_boom>(x, y - 2)) bomb->depth = depth - 1;
        play(game(), "s_char_drop_boom", 50);
        set_vx(image_xscale);
    }
    const double f = image_xscale;
    // Tested after the bomb step, so a marker within 32 pixels also cancels a walk begun just
    // above.
    if (collision_line<trap_stop_block>(x, y - eye_drop, x + marker_reach * f, y - eye_drop, false,
                                        true)) {
        set_vx(0);
        image_xscale = -f;
        act = "idle";
    }
}

// Walks to the nearest coin first, then stands and counts to the fade. stop_steps is not reset
// between coins, so the 240 steps are one allowance for all of them.
void char_tutorrial::stop_state() {
    obj_coin1* coin = nullptr;
    for (obj_coin1* c : game().all<obj_coin1>())
        if (!coin || std::abs(c->x - x) < std::abs(coin->x - x)) coin = c;
    if (coin && stop_steps < coin_patience) {
        ++stop_steps;
        // Within a pixel of the coin he keeps his direction, which stops him from flipping back
        // and forth over it.
        if (std::abs(coin->x - x) >= 1) image_xscale = coin->x > x ? 1 : -1;
        set_vx(image_xscale);
        if (const eng::Sprite* run = run_sprite()) sprite = run;
        return;
    }
    ++a;
    // If the fight ended in mid-air he keeps his sideways speed until he is down; a counts on
    // meanwhile.
    if (on_ground()) {
        image_index = 0;
        image_speed = 0;
        if (const eng::Sprite* run = run_sprite()) sprite = run;
        set_vx(0);
    }
    // a goes on growing past 30, so the equality creates a single fade.
    if (a == fade_step) {
        if (auto* black = game().create<room_go_to_black>(x, y)) {
            black->depth = depth;
            black->room_go = first_level_room;
        }
    }
}

// Rearmed before the state test, so the rhythm survives the other states. In "idle" the alarms
// alternate between pose with shot and run sprite, giving one shot in 6 steps.
void char_tutorrial::on_alarm(int n) {
    if (n != 0) return;
    alarm[0] = shot_every;
    if (act != "idle") return;
    const eng::Sprite* pose = pose_sprite();
    if (sprite == pose) {
        if (const eng::Sprite* run = run_sprite()) sprite = run;
        return;
    }
    if (!pose) return;
    sprite = pose;
    if (eng::Instance* muzzle =
            game().create(char_::muzzle_of(tutorial_gun), x + muzzle_ahead * image_xscale, y - 5)) {
        muzzle->depth = -99;
        muzzle->image_xscale = image_xscale;
    }
    play(game(), "s_char_shot_1", 50);
}

void char_tutorrial::on_draw() {
    eng::Renderer& r = game().renderer();
    eng::SpriteDraw how;
    how.xscale = image_xscale;
    how.alpha = image_alpha;
    if (sprite) r.draw_sprite(*sprite, frame(), x, y, how);
    // Facing right the gun is drawn at x - 1, facing left at x + 1, and without the pose at x.
    decoi_x = sprite && sprite == pose_sprite() ? image_xscale : 0;
    if (const eng::Sprite* gun = game().sprites().by_number(C_sprite_gun))
        r.draw_sprite(*gun, frame() % gun->frame_count(), x - decoi_x, y, how);
}
