/*
 * Keeps the state of a fight in globals, so separate objects share one pool of hit points and one
 * flash counter without knowing each other. start_fight sets both, drawing reads the flash, and
 * count_down_flash lowers it until it rests at 0.
 */
#include "game/bosses/framework/boss_fight.h"

#include "engine/core/game.h"
#include "game/enemies/shots/projectile.h"
#include "game/globals.h"
#include "game/player/char_.h"
#include "game/player/weapons/shot_damage.h"

namespace game::boss {

void start_fight(double hp) {
    global.boss_hp = hp;
    global.boss_hit = 0;
}

// At exactly 0 hit points zero_or_less answers true and below_zero false.
bool beaten(EndAt limit) {
    return limit == EndAt::zero_or_less ? global.boss_hp <= 0 : global.boss_hp < 0;
}

void count_down_flash() {
    if (global.boss_hit > 0) global.boss_hit -= 1;
}

bool flashing() {
    return global.boss_hit > 0;
}

bool trigger(int& latch, bool met, bool show_bar) {
    if (latch != 0 || !met) return false;
    latch = 1;
    if (show_bar) global.c_boss_hp = 1;
    return true;
}

char_* target(eng::Game& g) {
    char_* player = find_player(g);
    if (!player || player->hp <= 0) return nullptr;
    // The top edge is not tested, so a player above the room still counts; x equal to the room's
    // width is already outside.
    if (player->x < 0 || player->x >= g.room_width() || player->y > g.room_height()) return nullptr;
    return player;
}

void shot_hits_player(char_& player, const eng::Instance& shot) {
    shell_hurts(player, shot);
}

bool remove_if_out_of_room(eng::Instance& inst) {
    // Above the room is not out: a lobbed shot comes down again.
    if (!out_of_room(inst)) return false;
    inst.destroy();
    return true;
}

void draw_part(eng::Instance& inst, const eng::Sprite* sprite, int frame, double px, double py,
               double xscale, bool white) {
    if (!sprite) return;
    eng::SpriteDraw how;
    how.xscale = xscale;
    how.yscale = inst.image_yscale;
    how.angle = inst.image_angle;
    how.alpha = inst.image_alpha;
    how.white = white;
    inst.game().renderer().draw_sprite(*sprite, frame, px, py, how);
}

}  // namespace game::boss
