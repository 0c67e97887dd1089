/*
 * Runs the building's fight from its main block and gives the other parts the queries they share.
 * on_create starts the fight with the block asleep, on_step either ends it or sets the wake alarm,
 * and the alarm sets active, which the cannons read through main_block_active. The player queries
 * ask game::boss::target first and answer false without one.
 */
#include "game/bosses/building/boss_building_1.h"

#include "engine/core/game.h"
#include "game/bosses/building/boss_building_explotion1.h"
#include "game/bosses/framework/boss_death.h"
#include "game/bosses/framework/boss_fight.h"
#include "game/globals.h"
#include "game/pause_freeze.h"
#include "game/player/char_.h"

void boss_building_1::on_create() {
    boss_part::on_create();
    set_sprite("spr_building");
    image_speed = 0;
    depth = block_depth;
    detec = 0;
    game::boss::start_fight(full_hp);
}

void boss_building_1::on_step() {
    if (game::pause_freeze(*this)) return;
    // The death object takes over this block's position and depth, so it is created before
    // destroy; the return keeps a beaten block from arming its alarm.
    if (game::boss::beaten(game::boss::EndAt::below_zero)) {
        game::boss::create_death<boss_building_explotion1>(game(), x, y, depth, 1, 0);
        destroy();
        return;
    }
    // A block at (400, 300) watches x 272 to 400 and y 172 to 300.
    const bool met = game::building::player_in(*this, x - wake_reach, y - wake_reach, x, y);
    if (game::boss::trigger(detec, met)) alarm[wake] = wake_frames;
}

void boss_building_1::on_alarm(int n) {
    if (n == wake) active = 1;
}

void boss_building_1::on_frame_end() {
    game::boss::count_down_flash();
}

void boss_building_1::fields(eng::FieldVisitor& v) {
    boss_part::fields(v);
    v("detec", detec);
}

void boss_building_still::on_create() {
    boss_part::on_create();
    set_sprite(kind().variant<Params>().sprite);
    image_speed = 0;
    depth = boss_building_1::block_depth - 1;
}

namespace game::building {

boss_building_1* main_block(eng::Game& g) {
    return g.first<boss_building_1>();
}

bool player_in(const eng::Instance& self, double l, double t, double r, double b) {
    return game::boss::target(self.game()) &&
           self.collision_rectangle<char_>(l, t, r, b, false, false) != nullptr;
}

bool player_on_line(const eng::Instance& self, double x1, double y1, double x2, double y2) {
    return game::boss::target(self.game()) &&
           self.collision_line<char_>(x1, y1, x2, y2, false, false) != nullptr;
}

bool main_block_active(eng::Game& g) {
    boss_building_1* b = main_block(g);
    // A destroyed block counts as inactive, but parts that have already set their own active keep
    // it.
    return b && b->active == 1;
}

}  // namespace game::building
