/*
 * Spawns soldiers and flyers at given spots for the tests and casts each to its class without a
 * check, so the room must know the kind that is asked for and the kind must belong to that class.
 */
#include "air/air_room.h"

#include <cmath>

#include "engine/physics/physics.h"

namespace air_test {

World still_world(const std::vector<std::string>& rows, const std::map<char, std::string>& extra) {
    return World(rows, extra, enemy_test::register_still_soldiers);
}

enemy_test::still_soldier& still_soldier_at(World& w, double x, double feet) {
    auto* p = static_cast<enemy_test::still_soldier*>(w.spawn("test_still_soldier", x, feet));
    p->set_sprite("c1run");
    p->image_index = 0;
    p->image_speed = 0;
    p->hp = 3;
    return *p;
}

void place(eng::Instance& i, double x, double y) {
    i.x = x;
    i.y = y;
    // An instance without a body is moved by its fields alone.
    if (i.body) i.body->set_position(x, y);
}

obj_jet& jet_at(World& w, double x, double y) {
    return *static_cast<obj_jet*>(w.spawn("obj_jet", x, y));
}

obj_copter& copter_at(World& w, const std::string& kind, double x, double y) {
    return *static_cast<obj_copter*>(w.spawn(kind, x, y));
}

int sheet_steps(World& w, const std::string& sprite) {
    const eng::Sprite& s = w.game().sprites().get(sprite);
    // A sheet of 8 frames at 0.25 frames a step lasts 8 / 0.25 = 32 steps; rounding keeps a
    // quotient just under 32 from being cut to 31.
    return static_cast<int>(std::lround(s.frame_count() / s.speed));
}

bool exists(World& w, eng::Handle h) {
    return w.game().get(h) != nullptr;
}

}  // namespace air_test
