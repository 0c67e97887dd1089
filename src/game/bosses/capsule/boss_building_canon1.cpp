/*
 * Runs the capsule's door by the sign of image_speed: 1 opens, -1 closes and 0 is still. on_step()
 * starts a movement, on_animation_end() turns or ends it, and door with delete_ tells whether it
 * closes over the soldier or around nobody. Once it closes over him, leave() saves and starts the
 * beam.
 */
#include "game/bosses/capsule/boss_building_canon1.h"

#include "game/globals.h"
#include "game/player/char_draw_gui.h"
#include "game/player/teleporter/level_exit.h"
#include "game/player/teleporter/tele_effect.h"
#include "game/player/weapons/char_boom.h"

boss_building_canon1* boss_building_canon1::place(eng::Game& g, double x, double y, int depth) {
    auto* c = g.create<boss_building_canon1>(x, y);
    // on_create() has already copied the depth of that moment into depth_old, so both are set
    // again here.
    c->depth = c->depth_old = depth;
    return c;
}

void boss_building_canon1::on_create() {
    set_sprite("spr_capsule");
    image_index = 0;
    image_speed = 0;
    depth_old = depth;
    close = 1;
    delete_ = 0;
    door = Door::shut;
}

bool boss_building_canon1::beam_started() const {
    return game().get(tele_light) != nullptr;
}

void boss_building_canon1::on_step() {
    eng::Game& g = game();
    if (global.c_gamepause == 1) {
        g.deactivate(*this);
        return;
    }
    if (close_test() && active == 1 && close == 1 && !beam_started() && image_speed == 0) {
        click(g);
        // Clearing active also keeps the rest of this step from opening the door for the soldier.
        active = 0;
        image_speed = 1;
        delete_ = 1;
        door = Door::backing;
    }
    if (active == 1)
        for (char_boom* bomb : g.all<char_boom>()) bomb->destroy();
    if (active == 1 && door == Door::shut && image_speed == 0) {
        depth = depth_old;
        image_speed = 1;
        door = Door::opening;
    }
    if (active == 1 && close == 1 && door == Door::over) leave();
}

void boss_building_canon1::leave() {
    eng::Game& g = game();
    const int next = game::next_room(g);
    // active stays 1 here, so on_step() tries again at each following step.
    if (next < 0) return;  // it stays shut around him; backing out still works
    game::save_level_exit(next);
    if (auto* beam = g.create<tele_effect>(x, y - beam_rise)) {
        beam->depth = beam_depth;
        beam->tele_draw_self = 0;
        beam->room_go = next;
        tele_light = beam->handle();
    }
    for (char_draw_gui* hud : g.all<char_draw_gui>()) hud->visible = false;
    // Without this, the next step would save and create a beam again.
    active = 0;
}

void boss_building_canon1::on_animation_end() {
    if (image_speed < 0) {
        image_index = 0;
        image_speed = 0;
        if (delete_ != 1) return;
        active = 0;
        hand_back_control(game());
        // A fresh capsule takes this one's place, with close, delete_ and door back at their
        // starting values.
        place(game(), x, y, depth_old);
        destroy();
        return;
    }
    image_index = open_frame;
    image_speed = -1;
    if (delete_ == 1) {
        depth = depth_old;
    } else {
        depth = inside_depth;
        door = Door::over;
    }
}

void boss_building_canon1::fields(eng::FieldVisitor& v) {
    menu_help::fields(v);
    int door_now = static_cast<int>(door);
    v("depth_old", depth_old)("close", close)("delete", delete_)("tele_light", tele_light);
    // The visitor gets an int copy of the enum, and the value is written back in case the visitor
    // changed it.
    v("door", door_now);
    door = static_cast<Door>(door_now);
}
