/*
 * Builds a room from rows of text and drives the real game in it for tests. Keys are queued as
 * input events, while placing the soldier writes his body and his instance directly. Lookups throw
 * when nothing matches, so a wrongly drawn room ends the test at once. Control starts only after
 * arrive().
 */
#include "platforms/platform_room.h"

#include <stdexcept>

#include "game/globals.h"
#include "support/ascii_room.h"

namespace platform_test {

World::World(const std::vector<std::string>& rows, const std::map<char, std::string>& kinds)
    : tg_(test::TestGame::Real{}) {
    std::map<char, test::Marker> markers = test::soldier_marker();
    markers['S'] = {"trap_stop_block", 0, 0};
    // Written last, so an entry for 'S' in kinds replaces the stop block.
    for (const auto& [c, kind] : kinds) markers[c] = {kind, 0, 0};
    tg_.load_room(test::ascii_room(rows, markers));
}

void World::arrive() {
    // The bound turns an endless arrival into an error instead of a hang.
    for (int i = 0; i < 300 && global.c_controll == 0; ++i) step();
    if (global.c_controll == 0) throw std::runtime_error("the arrival never handed control over");
}

char_& World::player() {
    char_* p = tg_->first<char_>();
    if (!p) throw std::runtime_error("no soldier in the room");
    return *p;
}

eng::Instance& World::one(const std::string& kind) {
    for (eng::Instance* i : game().all())
        if (i->alive() && i->kind_name() == kind) return *i;
    throw std::runtime_error("no " + kind + " in the room");
}

void World::put_player(double x, double y) {
    char_& p = player();
    // as if he had left the ground he stood on: the ride joins him to what is under him now
    p.release_joint();
    p.phy_joint = 0;
    p.body->set_position(x, y);
    p.body->set_velocity(0, 0);
    // The instance moves with the body, so x and y read before the next step already agree.
    p.x = x;
    p.y = y;
    game().collision().update(p);
}

void World::hold(int code) {
    tg_->input().queue(eng::InputEvent{eng::InputEvent::Type::key_down, code});
}

void World::release(int code) {
    tg_->input().queue(eng::InputEvent{eng::InputEvent::Type::key_up, code});
}

void World::drop_in_water(double x, double y) {
    put_player(x, y);
    player().body->set_velocity(0, 2.5);
    eng::Instance* water = game().create("watter", 0, 0);
    if (!water) throw std::runtime_error("no water kind");
    const eng::Box wb = water->bbox();
    // Centres the box whatever the sprite's origin: a box from 0 to 16 wanted at 100 moves by 92.
    water->x += x - (wb.left + wb.right) / 2;
    water->y += y - (wb.top + wb.bottom) / 2;
    game().collision().update(*water);
}

int World::sounds(const std::string& name) {
    int n = 0;
    for (const auto& c : tg_->audio().calls())
        if (c.name == name) ++n;
    return n;
}

}  // namespace platform_test
