/*
 * Gives the flyers their shared tests for targets, keys and turning places, and moves their
 * bodies. A flyer's step calls climb first and hold only when climb returns false, because hold
 * sets the cruise height at once. Both write the body's position first and then bring the
 * instance's y in line with it.
 */
#include "game/enemies/air/flight.h"

#include "engine/physics/physics.h"
#include "game/globals.h"
#include "game/level/block.h"
#include "game/level/physics_categories.h"
#include "game/player/char_.h"

namespace game::air {

char_* target(eng::Game& g) {
    char_* p = find_player(g);
    if (!p || p->hp <= 0) return nullptr;
    // The top edge is not tested: a soldier above the room still counts as a target.
    if (p->x < 0 || p->x >= g.room_width() || p->y > g.room_height()) return nullptr;
    return p;
}

bool held(eng::Game& g, int key, int pad_button) {
    const eng::Input& in = g.input();
    if (in.check(key)) return true;
    // A negative pad number means no pad is chosen, so the pad is not asked.
    return global.game_padnum >= 0 && in.pad_check(global.game_padnum, pad_button);
}

bool turn_beside(const Enemy& e, double dir) {
    if (e.wall_beside(dir)) return true;
    const eng::Box band = e.side_band(dir);
    return e.collision_rectangle<jet_stop_block>(band.left, band.top, band.right, band.bottom,
                                                 false, true) != nullptr;
}

eng::Instance* marker_on_line(const eng::Instance& e, double x1, double y1, double x2, double y2) {
    return e.collision_line<jet_stop_block>(x1, y1, x2, y2, false, true);
}

void make_flyer_body(Enemy& e, double w, double h, double cy) {
    eng::BodyDef def = eng::body_at(eng::BodyType::kinematic, e.x, e.y);
    def.category = cat::enemy;
    def.mask = cat::ground | cat::bomb;
    eng::ShapeDef box;
    box.kind = eng::ShapeDef::Kind::box;
    box.width = w;
    box.height = h;
    box.offset_y = cy;
    def.shapes.push_back(box);
    e.body = e.game().physics().create_body(&e, def);
}

bool climb(Enemy& e, double cruise_y) {
    if (!e.body || e.body->y() <= cruise_y) return false;
    // The last rise may pass the cruise height by less than a pixel: from 100.4 toward 100 it goes
    // to 99.4, and the next hold sets exactly 100.
    e.body->set_position(e.body->x(), e.body->y() - 1);
    e.y = e.body->y();
    return true;
}

void hold(Enemy& e, double cruise_y, double vx) {
    if (!e.body) return;
    e.body->set_position(e.body->x(), cruise_y);
    e.body->set_velocity(vx, 0);
    e.y = cruise_y;
}

}  // namespace game::air
