/*
 * Drives a row of cannons that pass a shot along by alarms. The leftmost makes itself master on
 * its first unpaused step and alone counts the player's time in its zone; a full count starts a
 * ripple, in which each animation end wakes the next cannon and the last one wakes the master.
 * After three ripples the master drops its barrage, then resets the counters so the cycle can
 * start over.
 */
#include "game/bosses/building/boss_building_canon.h"

#include "game/bosses/building/boss_building_1.h"
#include "game/bosses/building/boss_building_canon12.h"
#include "game/bosses/building/building_shots.h"
#include "game/globals.h"
#include "game/pause_freeze.h"

void boss_building_canon::on_create() {
    boss_part::on_create();
    set_sprite("spr_building_canon");
    image_index = 0;
    image_speed = 0;
    depth = boss_building_1::block_depth - 2;
    count = bullet = bullet2 = right_turn = 0;
    master = 0;
    row_known = 0;
}

// Once the whole row stands: a map may place its cannons in any order.
void boss_building_canon::find_place_in_row() {
    row_known = 1;
    // A cannon found 12 px to the left means this is not the left end of the row, so it stays a
    // follower.
    if (collision_point<boss_building_canon>(x - spacing, y + neighbour_dy, false, true)) return;
    master = 1;
    masterid = handle();
}

void boss_building_canon::on_step() {
    if (game::pause_freeze(*this)) return;
    if (row_known == 0) find_place_in_row();
    if (game::building::main_block_active(game())) active = 1;
    if (active != 1 || global.boss_hp <= 0 || master != 1) return;
    if (count < count_to_fire &&
        game::building::player_in(*this, x - zone_left, y - zone_up, x, y + zone_down))
        ++count;
    if (count == count_to_fire) {
        // 501 matches neither test, so the row fires once per full count until drop_shell sets it
        // back to 0.
        count = count_to_fire + 1;
        fire();
    }
}

void boss_building_canon::fire() {
    image_index = 0;
    image_speed = 1;
}

void boss_building_canon::on_animation_end() {
    eng::Game& g = game();
    auto* next = collision_point<boss_building_canon>(x + spacing, y + neighbour_dy, false, true);
    if (next) {
        next->alarm[next_fire] = 1;
        next->masterid = masterid;
    } else if (auto* m = g.get<boss_building_canon>(masterid)) {
        // In a row of one, this is the cannon itself.
        m->alarm[next_fire] = 1;
    }
    image_index = 0;
    image_speed = 0;
    if (global.sfx == 1) g.audio().play_sound("s_boss_build_canon", 51, false);
    auto* shell = g.create<boss_building_object175>(x, y);
    shell->depth = depth + 1;
    shell->speed = -shell_speed;
}

void boss_building_canon::on_alarm(int n) {
    if (n == next_fire) {
        if (master != 1) {
            fire();
            return;
        }
        ++bullet;
        // The first ripple came from on_step, so returns 1 and 2 start the second and third, and
        // return 3 starts the barrage.
        if (bullet < ripples) {
            fire();
        } else {
            bullet = 0;
            alarm[drop] = barrage_gap;
        }
    } else if (n == drop) {
        drop_shell();
    }
}

void boss_building_canon::drop_shell() {
    eng::Game& g = game();
    const double along = sweep_step * bullet2;
    // Relative to the master, the twelve shells run from -218 to -218 + 11 * 16 = -42, or from -42
    // back to -218 when right_turn is 1.
    const double sx = right_turn == 0 ? x - sweep_far + along : x - sweep_near - along;
    auto* shell = g.create<boss_building_object175>(sx, y - drop_height);
    shell->depth = 0;
    shell->image_yscale = -1;
    shell->speed = shell_speed;
    ++bullet2;
    if (bullet2 < barrage_shells) {
        // Written again with each of the first eleven shells, which pulls the ground cannon back
        // to half of its 100.
        if (auto* ground = g.first<boss_building_canon12>()) ground->count = ground_hold;
        alarm[drop] = barrage_gap;
    } else {
        bullet = bullet2 = count = 0;
        right_turn = right_turn == 0 ? 1 : 0;
    }
}

void boss_building_canon::fields(eng::FieldVisitor& v) {
    boss_part::fields(v);
    v("master", master)("masterid", masterid)("count", count)("bullet", bullet);
    v("bullet2", bullet2)("right_turn", right_turn)("row_known", row_known);
}
