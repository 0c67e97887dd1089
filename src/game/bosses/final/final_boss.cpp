/*
 * Runs the last fight from a controller that stays in place while short-lived forms come and go.
 * Its attack alarm makes either a ground form, which passes through final_boss_shot,
 * final_boss_shot1 and final_boss_shot2 as separate objects, or one flying form. Hit points and
 * the flash live in global, so they outlast any single form. A form that steps with no hit points
 * left turns into the death object, and exit_gate is handed along the chain to it.
 */
#include "game/bosses/final/final_boss.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "game/bosses/final/final_shots.h"
#include "game/bosses/framework/boss_fight.h"
#include "game/globals.h"
#include "game/level/block.h"
#include "game/level/physics_categories.h"
#include "game/level/platforms/trap_move.h"
#include "game/pause_freeze.h"
#include "game/player/char_.h"

namespace {

template <class T>
T* make_at(eng::Instance& maker, double px, double py, int d, double xscale) {
    // Depth and facing are assigned after create, so they replace what the new object's on_create
    // chose.
    T* made = maker.game().create<T>(px, py);
    made->depth = d;
    made->image_xscale = xscale;
    return made;
}

void flash_at(eng::Instance& maker, int d) {
    maker.game().create<final_boss_effect>(maker.x, maker.y)->depth = d;
}

}  // namespace

// ---------------------------------------------------------------- controller

void final_boss_cotroll::on_create() {
    set_sprite("spr_boss_final_cotroll");
    game::boss::start_fight(full_hp);
    shoot_xscale = 1;
    active = 0;
    depth = drawn_depth;
    i = 0;
    visible = false;  // an ambush: nothing shows until he walks under it
}

void final_boss_cotroll::on_step() {
    if (game::pause_freeze(*this)) return;
    char_* player = game::boss::target(game());
    const bool under =
        player && collision_rectangle<char_>(x - 8, y, x + 8, y + 64, false, true) == player;
    // The trigger is a box 16 px wide reaching 64 px down from the controller; active then stays
    // 1, so the timers and the platform are set up once.
    if (active == 0 && under) {
        active = 1;
        flash_at(*this, depth - 1);
        visible = true;
        // The bar comes at frame 60, the hiding at 120, and hiding arms the attack 50 frames
        // later: the first ambush is due 170 frames after the trigger.
        alarm[show_bar] = bar_after;
        alarm[hide] = hide_after;
        for (trap_move_x_boss* p : game().all<trap_move_x_boss>()) {
            p->speed = platform_speed;
            p->stop = 1;
        }
    }
    // Only the controller leaves here, which also ends its attack alarms; the death object comes
    // from a form, in turn_into_death.
    if (global.boss_hp <= 0) destroy();
}

void final_boss_cotroll::on_alarm(int n) {
    switch (n) {
        case show_bar:
            global.c_boss_hp = 1;
            break;
        case hide:
            flash_at(*this, depth - 1);
            visible = false;
            alarm[attack] = first_attack_after;
            break;
        case attack:
            // i runs 0, 1, 2 for ambushes 140 frames apart and the flight takes the turn at 3.
            // Counted from the first ambush, the turns fall at 0, 140, 280 and 420, and the next
            // cycle starts at 600 if the flight did not have to wait.
            if (i < ambushes_per_cycle)
                ambush();
            else
                flight();
            break;
        default:
            break;
    }
}

void final_boss_cotroll::ambush() {
    char_* player = game::boss::target(game());
    if (player) {
        // Kept inside the room, so a soldier near a wall is never ambushed from outside.
        const double lo = spot_half_width, hi = game().room_width() - spot_half_width;
        bool free = false;
        for (int tries = 0; tries < spot_tries && !free; ++tries) {
            // With the soldier at 200 and shoot_xscale 1 the spot falls between 90 and 152; with
            // -1, between 248 and 310. The clamp may bring it nearer than near_min: a soldier at
            // 20 gets a spot at 15.
            const double r = game().random().random_range(near_min, near_max);
            xset = std::clamp(player->x - r * shoot_xscale, lo, hi);
            free = !collision_line<block>(xset - spot_half_width, spot_line_y,
                                          xset + spot_half_width, spot_line_y, false, true);
        }
        // It turns to him as it is made: no facing is forced on it here.
        if (free && global.boss_hp > 0)
            game().create<final_boss_shot>(xset, rise_y)->exit_gate = exit_gate;
    }
    // A spot not found is an ambush skipped, never a stalled cycle.
    shoot_xscale = -shoot_xscale;
    // The turn counts and the side flips even when nothing was made, also with no soldier in play,
    // so the rhythm does not depend on success.
    ++i;
    alarm[attack] = ambush_every;
}

void final_boss_cotroll::flight() {
    char_* player = game::boss::target(game());
    block* ground =
        player ? collision_line<block>(player->x, player->y, player->x, player->y + 10, false, true)
               : nullptr;
    // A missing soldier leaves ground null as well, so that case waits frame by frame too; i stays
    // at 3 and the flight keeps its turn.
    if (!ground) {
        alarm[attack] = 1;  // he is in the air: try again next frame
        return;
    }
    if (global.boss_hp > 0)
        make_at<final_boss_fly>(*this, ground->x + 24, y, drawn_depth, 1)->exit_gate = exit_gate;
    i = 0;
    alarm[attack] = cycle_rest;
}

void final_boss_cotroll::on_frame_end() {
    if (final_boss::keeps_flash(*this)) game::boss::count_down_flash();
}

void final_boss_cotroll::fields(eng::FieldVisitor& v) {
    v("active", active)("i", i)("shoot_xscale", shoot_xscale)("xset", xset)("exit_gate", exit_gate);
}

// ---------------------------------------------------------------- the fight's flash

namespace final_boss {

// The flash is one count shared by the fight: if two objects counted it down in the same frame it
// would end early. Every candidate asks here at its frame end, and the fixed order lets exactly
// one of them say yes.
bool keeps_flash(const eng::Instance& inst) {
    // The controller while it stands, then the death object, then the first form left.
    eng::Game& g = inst.game();
    if (auto* c = g.first<final_boss_cotroll>()) return c == &inst;
    if (auto* d = g.first<final_boss_death>()) return d == &inst;
    return g.first<final_boss_form>() == &inst;
}

}  // namespace final_boss

// ---------------------------------------------------------------- forms

void final_boss_form::on_create() {
    boss_part::on_create();
    // A new form starts without the flash left over from a hit on the one before it.
    global.boss_hit = 0;
    active = 1;
    depth = final_boss_cotroll::drawn_depth;
    image_index = 0;
}

void final_boss_form::on_frame_end() {
    if (final_boss::keeps_flash(*this)) game::boss::count_down_flash();
}

void final_boss_form::fields(eng::FieldVisitor& v) {
    boss_part::fields(v);
    v("i", i)("exit_gate", exit_gate);
}

bool final_boss_form::turn_into_death() {
    if (global.boss_hp > 0) return false;
    // Two forms may see the end in one frame: the fight still has one death.
    game::boss::create_death<final_boss_death>(game(), x, y, 98, image_xscale, exit_gate);
    // Each form that sees the end leaves, whether or not it was the one that made the death
    // object.
    destroy();
    return true;
}

void final_boss_form::make_body() {
    // It stands where it appears: nothing pushes a form and it pushes nothing.
    eng::BodyDef def = eng::body_at(eng::BodyType::kinematic, x, y);
    def.category = game::cat::hazard;
    def.mask = 0;
    eng::ShapeDef box;
    box.width = 20;
    box.height = 30;
    // The offset is to the box's centre, so the box stands on y: a form at 236 covers 206 to 236.
    box.offset_y = -15;
    def.shapes.push_back(box);
    body = game().physics().create_body(this, def);
}

void final_boss_form::face_player() {
    char_* player = game::boss::target(game());
    // A soldier at exactly the same x, or none at all, gives the left facing.
    image_xscale = player && player->x > x ? 1 : -1;
}

void final_boss_shot::on_create() {
    // The base comes first because it sets the depth that the flash below uses: 90 for the form,
    // 89 for the flash.
    final_boss_form::on_create();
    set_sprite("spr_boss_final_up");
    make_body();
    flash_at(*this, depth - 1);
    face_player();
}

void final_boss_shot::on_animation_end() {
    // i counts finished plays of the sheet: the first end makes it 1 and returns, the second makes
    // it 2 and hands over to the shooting form.
    if (++i < plays) return;
    become<final_boss_shot1>();
    destroy();
}

void final_boss_shot1::on_create() {
    // No turning to the soldier here: become() copies the facing after creation, so the form keeps
    // shooting the way it faced when it rose, even if he has run past it.
    final_boss_form::on_create();
    set_sprite("spr_boss_final_idle_shot");
    make_body();
}

void final_boss_shot1::on_step() {
    if (game::pause_freeze(*this)) return;
    turn_into_death();
}

void final_boss_shot1::on_animation_end() {
    make_at<object285>(*this, x + muzzle_x * image_xscale, y + muzzle_y, 0, image_xscale);
    // Read before the sprite is swapped, since it decides both the next pose and whether a pair is
    // complete. The ends of four poses leave i at 0, 1, 1 and 2, so an undisturbed form fires four
    // times and hands over at the fourth.
    const bool first_pose = sprite && sprite->name == "spr_boss_final_idle_shot";
    set_sprite(first_pose ? "spr_boss_final_idle_shot2" : "spr_boss_final_idle_shot");
    image_index = 0;
    if (!first_pose) ++i;
    if (i < poses) return;
    become<final_boss_shot2>();
    destroy();
}

void final_boss_shot2::on_create() {
    final_boss_form::on_create();
    set_sprite("spr_boss_final_down");
    make_body();
}

void final_boss_shot2::on_step() {
    if (game::pause_freeze(*this)) return;
    turn_into_death();
}

void final_boss_shot2::on_animation_end() {
    if (++i < plays) return;
    flash_at(*this, depth);
    // Nothing follows this form; the controller's own alarm brings the next attack.
    destroy();
}

void final_boss_fly::on_create() {
    final_boss_form::on_create();
    set_sprite("spr_boss_final_idle_fly_shot");
    make_body();
    flash_at(*this, depth - 1);
}

void final_boss_fly::on_step() {
    if (game::pause_freeze(*this)) return;
    turn_into_death();
}

void final_boss_fly::on_animation_end() {
    // The arrival sheet ends once without a shot and switches to this one. From then on each end
    // fires, and the sixth shot is made before the form leaves. The shot aims itself in its
    // on_create, so no direction is passed.
    if (sprite && sprite->name == "spr_boss_final_idle_fly_shot1") {
        ++i;
        game().create<object288>(x, y - 5)->depth = depth - 1;
        if (i >= shots) {
            flash_at(*this, depth);
            destroy();
        }
        return;
    }
    if (sprite && sprite->name == "spr_boss_final_idle_fly_shot") {
        set_sprite("spr_boss_final_idle_fly_shot1");
        image_index = 0;
    }
}

void final_boss_effect::on_create() {
    set_sprite("spr_boss_final_effect");
    image_index = 0;
    if (global.sfx == 1) game().audio().play_sound("s_boss_flash", 50, false);
}

// ---------------------------------------------------------------- the end

void final_boss_death::on_create() {
    // The sprite is set before the base runs, because the base may measure it to build a body.
    set_sprite("spr_boss_final_death");
    boss_death::on_create();
}

void final_boss_death::on_frame_end() {
    // Replaces the base's rule, which counts only after a whole_boss blink; here the fight's
    // single counter is chosen among controller, death and forms.
    if (final_boss::keeps_flash(*this)) game::boss::count_down_flash();
}

const boss_death::Sequence& final_boss_death::sequence() const {
    static const Sequence s{length, -10, 10, -27, -5, Blink::own, false, 0, true};
    return s;
}

void final_boss_death::end_actions() {
    struct Piece {
        const char* kind;
        double dx, dy;
        int depth;
    };
    // dx is mirrored by the facing.
    static const Piece burst[] = {
        {"object29211", 0, -17, -99},         {"object292111", 5, -14, -99},
        {"object2921111", 0, -14, -99},       {"object29211111", -5, -14, -99},
        {"object292111111", 6, -1, -99},      {"object2921111111", -4, -1, -99},
        {"object292111111111", 14, -2, -98},  {"object2921111111111", 3, -2, -98},
        {"object292111111111", 10, -2, -100}, {"object2921111111111", -1, -2, -100},
    };
    const double s = image_xscale;
    for (const Piece& p : burst) {
        // The cast below is unchecked, so each name in the table must be registered as a
        // final_boss_debris variant; a name not registered is left out of the burst.
        const eng::KindInfo* k = game().registry().find(p.kind);
        if (!k) continue;
        auto* piece = static_cast<final_boss_debris*>(game().create(*k, x + p.dx * s, y + p.dy));
        piece->depth = p.depth;
        // Pieces face against the boss, and throw_it multiplies the sideways push by that facing,
        // so it must be set first. With the boss facing right, a push of 40 becomes -40.
        piece->image_xscale = -s;
        piece->throw_it();
    }
    destroy();
}
