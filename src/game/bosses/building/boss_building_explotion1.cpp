/*
 * Plays the building's end through the shared boss_death sequence and clears up after it. sequence
 * supplies the settings, and end_actions swaps pictures, removes leftover parts and places the
 * capsule.
 */
#include "game/bosses/building/boss_building_explotion1.h"

#include "engine/core/game.h"
#include "game/bosses/building/boss_building_canon.h"
#include "game/bosses/building/boss_building_canon12.h"
#include "game/bosses/building/boss_building_gun.h"
#include "game/bosses/capsule/boss_building_canon1.h"
#include "game/bosses/framework/boss_fight.h"

void boss_building_explotion1::on_create() {
    set_sprite("spr_building");
    boss_death::on_create();
}

const boss_death::Sequence& boss_building_explotion1::sequence() const {
    // One constant set serves every instance, so the returned reference stays valid.
    static const Sequence s{300, 16, 96, -80, -16, Blink::whole_boss, false, 0, false};
    return s;
}

void boss_building_explotion1::on_draw() {
    draw_self(game::boss::flashing());
}

void boss_building_explotion1::end_actions() {
    eng::Game& g = game();
    set_sprite("sprite2182");
    image_index = 0;
    for (boss_building_canon* c : g.all<boss_building_canon>()) c->destroy();
    for (boss_building_gun1_explotion1* w : g.all<boss_building_gun1_explotion1>()) w->destroy();
    // The wall gun's wreck is kept, unlike the two kinds above, and shows a new picture from its
    // first frame.
    for (boss_building_gun1_explotion* w : g.all<boss_building_gun1_explotion>()) {
        w->set_sprite("spr_fired_left1");
        w->image_index = 0;
    }
    boss_building_canon1::place(g, x + capsule_dx, y, depth - 1);
}
