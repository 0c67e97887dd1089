/*
 * Builds a small room as JSON text and runs it in a test game, with helpers to bring the soldier
 * in, let it come to rest, put it in water and look up what exists. A World is loaded from such
 * text; arrive waits for control, and settle for the soldier to stop. Position is held by both an
 * instance and its physics body, so helpers that move a bodied instance write both.
 */
#include "respawn/respawn_room.h"

#include <stdexcept>

#include "game/globals.h"
#include "game/level/block.h"

namespace respawn_test {

namespace {

// The registry knows a kind by its C++ class, so each stand-in gets one of its own.
template <int N>
class platform_stand_in final : public block {};

template <int N>
void add_platform(eng::Registry& r, const char* name) {
    // A kind already registered under this name is kept.
    if (!r.find(name)) r.add<platform_stand_in<N>, block>(name);
}

void register_stand_ins(eng::Registry& r) {
    add_platform<0>(r, "trap_move_x_auto");
}

std::string object(int id, const std::string& kind, double x, double y) {
    return R"({"id":)" + std::to_string(id) + R"(,"type":")" + kind + R"(","x":)" +
           std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}";
}

}  // namespace

// The floor is 15 objects 16 apart, x 0 to 224, with ids 1 to 15; the fifth, at x 64, is the kind
// under test. The soldier takes id 16.
std::string floor_room(const std::string& under_feet, double start_x, double start_y) {
    std::string objects = "[";
    int id = 1;
    for (int x = 0; x < 240; x += 16) {
        objects += object(id++, x == 64 ? under_feet : "block", x, 160) + ",";
    }
    objects += object(id, "char", start_x, start_y) + "]";
    return test::tiny_room_json(480, 320, objects);
}

World::World(const std::string& room_json)
    : tg_(test::TestGame::Real{eng::System::windows, 1920, 1080, "", register_stand_ins}) {
    tg_.load_room(room_json);
}

char_& World::player() {
    char_* p = tg_->first<char_>();
    if (!p) throw std::runtime_error("no soldier in the room");
    return *p;
}

void World::arrive() {
    for (int i = 0; i < 300 && global.c_controll == 0; ++i) step();
    if (global.c_controll == 0) throw std::runtime_error("the arrival never handed control over");
}

// Takes at least one step and looks the soldier up again each time. After 300 steps it returns
// without an error, so returning does not prove rest.
void World::settle() {
    for (int i = 0; i < 300; ++i) {
        step();
        const eng::Body* b = player().body;
        if (b && b->vy() == 0 && b->vx() == 0 && player().y == player().yprevious) return;
    }
}

void World::drop_in_water(double x, double y) {
    char_& p = player();
    p.body->set_position(x, y);
    p.body->set_velocity(1.5, 2.5);
    p.x = x;
    p.y = y;
    eng::Instance* water = tg_->create("watter", 0, 0);
    if (!water) throw std::runtime_error("no water kind");
    const eng::Box wb = water->bbox();
    // Shifts the water by the gap between its box centre and the target, wherever its origin lies:
    // a box from 0 to 32 and x 100 give 84.
    water->x += x - (wb.left + wb.right) / 2;
    water->y += y - (wb.top + wb.bottom) / 2;
    tg_->collision().update(*water);
}

// An unregistered kind counts as 0, the same as one with no instances.
int World::count(const std::string& kind) {
    const eng::KindInfo* k = tg_->registry().find(kind);
    return k ? tg_->count(*k) : 0;
}

eng::Instance* World::first(const std::string& kind) {
    const eng::KindInfo* k = tg_->registry().find(kind);
    if (!k) return nullptr;
    auto all = tg_->all(*k);
    return all.empty() ? nullptr : all.front();
}

void move_block(eng::Instance& b, double x, double y) {
    if (b.body) b.body->set_position(x, y);
    b.x = x;
    b.y = y;
    b.game().collision().update(b);
}

}  // namespace respawn_test
