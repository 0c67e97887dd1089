/*
 * Calls the drill's minions in pairs through a chain of alarms: the leaping minion's hole sets the
 * timer for the shooting one's, and that one frees spam for the next pair. The holes create the
 * minions on their own timer. Controller, holes and one prop each watch global.boss_hp and end
 * once it falls below zero; at exactly zero the fight still runs.
 */
#include "game/bosses/drill/drill_boss.h"

#include <algorithm>

#include "game/bosses/drill/drill_minions.h"
#include "game/bosses/framework/boss_fight.h"
#include "game/globals.h"
#include "game/pause_freeze.h"
#include "game/player/char_.h"

// ---------------------------------------------------------------- controller

void obj_spine_head_trap1::on_create() {
    active = 0;
    game::boss::start_fight(full_hp);
    spam = 1;
    delete_ = 0;
}

void obj_spine_head_trap1::on_step() {
    if (game::pause_freeze(*this)) return;
    if (global.boss_hp < 0 && delete_ == 0) {
        delete_ = 1;
        // Stopping both hole timers keeps a new hole from opening in the frames before the
        // controller goes.
        alarm[leap_hole] = alarm[shot_hole] = -1;
        alarm[gone] = gone_after;
    }
    if (delete_ != 0) return;
    char_* player = game::boss::target(game());
    const bool seen =
        player && collision_line<char_>(x, y - 5, x - sight, y - 5, false, true) == player;
    if (active == 0 && seen) {
        active = 1;
        global.c_boss_hp = 1;
        alarm[leap_hole] = first_after;
    }
    // A shooting minion still firing is no reason to wait: it is not a walker yet.
    if (active == 1 && spam == 0 && game().all<boss_drill>().empty() &&
        game().all<boss_drill_flip>().empty()) {
        spam = 1;
        alarm[leap_hole] = next_after;
    }
}

double obj_spine_head_trap1::hole_x(double from) const {
    const char_* player = game::find_player(game());
    // A soldier out of play (dead, waiting outside the room) has no place beside him: the
    // room's edge may be a wall, so the hole opens at the controller, on the arena's floor.
    if (!player || player->x < 0 || player->x > game().room_width()) return x;
    const double px = player->x;
    // With the controller at 300 and the soldier at 200, a distance of 64 gives 264. A soldier at
    // 280 gives 344, beyond the controller.
    const double hx = px > x ? px - from : px + from;
    // The inner max keeps the upper bound from falling below 0 in a room narrower than 16, which
    // std::clamp does not allow.
    return std::clamp(hx, 0.0, std::max(0.0, game().room_width() - 16.0));
}

void obj_spine_head_trap1::on_alarm(int n) {
    switch (n) {
        case leap_hole:
            game().create<boss_drill_jump>(hole_x(leap_hole_from), y)->depth = depth;
            alarm[shot_hole] = shot_after;
            break;
        case shot_hole:
            game().create<boss_drill_jump_shot>(hole_x(shot_hole_from), y)->depth = depth;
            spam = 0;
            break;
        case gone:
            destroy();
            break;
        default:
            break;
    }
}

void obj_spine_head_trap1::fields(eng::FieldVisitor& v) {
    v("active", active)("spam", spam)("delete", delete_)("exit_gate", exit_gate);
}

// ---------------------------------------------------------------- holes

void drill_hole::on_create() {
    set_sprite("spr_drill_hole");
    image_index = 0;
    depth -= 1;
    if (global.sfx == 1) game().audio().play_sound("s_obj_spine_trap", 51, false);
    alarm[0] = open_for;
}

void drill_hole::on_step() {
    if (game::pause_freeze(*this)) return;
    if (global.boss_hp < 0) destroy();
}

void drill_hole::on_alarm(int n) {
    if (n != 0) return;
    release(x + 8, y);
    if (global.sfx == 1) game().audio().play_sound("s_spring_jump", 50, false);
    set_sprite("spr_spin_head_effect");
    image_index = 0;
    // The opening picture may reach its end before the minion is out; only after this flag does an
    // animation end remove the hole.
    closing_ = true;
}

void drill_hole::on_animation_end() {
    if (closing_) destroy();
}

void boss_drill_jump::release(double px, double py) {
    auto* m = game().create<boss_drill>(px, py);
    m->depth = depth + 1;
    // leap() needs the body and the facing that the minion's on_create() sets, so it comes after
    // the creation.
    m->leap();
}

void boss_drill_jump_shot::release(double px, double py) {
    // This minion needs no leap() call: its own on_create() throws it up.
    game().create<boss_drill_shot>(px, py)->depth = depth + 1;
}

// ---------------------------------------------------------------- props and the end

void boss_drill_puttonrom::on_step() {
    game::pause_freeze(*this);
}

void boss_drill_efect::on_step() {
    if (game::pause_freeze(*this)) return;
    if (global.boss_hp < 0) destroy();
}

void boss_drill_death::on_create() {
    set_sprite("spr_drill_run");
    boss_death::on_create();
}

const boss_death::Sequence& boss_drill_death::sequence() const {
    static const Sequence s{length, -10, 10, -27, -5, Blink::own, true, 5000, true};
    return s;
}

void boss_drill_death::end_actions() {
    set_sprite("spr_drill_death");
    image_index = 0;
    auto* wreck = game().create<boss_drill_death1>(x, y);
    wreck->depth = depth - 1;
    // The parts lie one depth in front of the wreck and keep its facing.
    wreck->image_xscale = image_xscale;
}

void boss_drill_death1::on_create() {
    set_sprite("spr_drill_death1");
    image_speed = 0;
}
