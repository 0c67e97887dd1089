#include "player/player_room.h"
#include "support/ascii_room.h"
#include "support/shape_sprite.h"

#include <stdexcept>

#include "game/globals.h"
#include "game/level/trap_spine.h"

namespace player_test {

namespace {

// Looks the sprite up by name first, so the shape is built once per game and later things share
// it.
const eng::Sprite* box16(eng::Game& g) {
    if (const eng::Sprite* s = g.sprites().find("test_box16")) return s;
    return test::shape_sprite(g, "test_box16", test::Shape{16, 16, 0, 0, 5});
}

}  // namespace

class test_spike final : public trap_spine {
public:
    void on_create() override {
        // a right triangle: only its lower-left half hurts
        sprite = test::shape_sprite(
            game(), "test_spike",
            test::Shape{16, 16, 0, 0, 5, true, [](int px, int py) { return px <= py; }});
    }
    // Replaces whatever step the base class has, so the spike does nothing of its own from step to
    // step.
    void on_step() override {}
};

void test_thing::on_create() {
    sprite = box16(game());
}

namespace {

// The registry knows a kind by its C++ class, so each stand-in gets a class of its own.
template <int N>
class stand_in final : public test_thing {};

template <int N>
void add_stand_in(eng::Registry& r, const char* name) {
    if (!r.find(name)) r.add<stand_in<N>>(name);
}

void register_stand_ins(eng::Registry& r) {
    // The numbers only have to differ, so the gap at 10 is harmless. Using one twice would give
    // two names the same class.
    add_stand_in<1>(r, "watter");
    add_stand_in<2>(r, "menu_help");
    add_stand_in<3>(r, "obj_canon_bullet1");
    add_stand_in<4>(r, "char_die");
    add_stand_in<5>(r, "char_take_picture");
    add_stand_in<6>(r, "shake");
    add_stand_in<7>(r, "blacktrack_setview");
    add_stand_in<8>(r, "watter_blast_effect");
    add_stand_in<9>(r, "gun3effect1");
    add_stand_in<11>(r, "pause");
    add_stand_in<12>(r, "char_boom");
    r.add<test_spike, trap_spine>("test_spike");
}

}  // namespace

std::string ascii_room(const std::vector<std::string>& rows) {
    return test::ascii_room(rows);
}

World::World(const std::string& room_json, eng::System sys)
    : tg_(test::TestGame::Real{sys, 1920, 1080, "", register_stand_ins}) {
    // A name ending in .tmj is a file among the room fixtures; other text is passed on as the room
    // itself.
    if (room_json.ends_with(".tmj"))
        tg_.load_room(std::string(CORVEX_FIXTURE_DIR) + "/rooms/" + room_json);
    else
        tg_.load_room(room_json);
}

World::~World() = default;

char_& World::player() {
    char_* p = tg_->first<char_>();
    if (!p) throw std::runtime_error("no player in the room");
    return *p;
}

void World::hold(int code) {
    tg_->input().queue(eng::InputEvent{eng::InputEvent::Type::key_down, code});
}

void World::release(int code) {
    tg_->input().queue(eng::InputEvent{eng::InputEvent::Type::key_up, code});
}

void World::arrive() {
    for (int i = 0; i < 300 && global.c_controll == 0; ++i) step();
    if (global.c_controll == 0) throw std::runtime_error("the arrival never handed control over");
}

void World::settle() {
    // Steps at least once before testing, and returns without an error if 300 steps bring no rest.
    for (int i = 0; i < 300; ++i) {
        step();
        const eng::Body* b = player().body;
        // vy can be 0 at the top of a jump, so y must also match yprevious.
        if (b && b->vy() == 0 && b->vx() == 0 && player().y == player().yprevious) return;
    }
}

eng::Instance* World::spawn(const std::string& kind, double x, double y) {
    return tg_->create(kind, x, y);
}

eng::Instance* World::place(const std::string& kind, double left, double top) {
    eng::Instance* i = tg_->create(kind, left, top);
    const eng::Box b = i->bbox();
    // If left is 100 and the box starts at 92, x grows by 8 and the box then starts at 100.
    i->x += left - b.left;
    i->y += top - b.top;
    if (i->body) i->body->set_position(i->x, i->y);
    return i;
}

int World::count(const std::string& kind) {
    const eng::KindInfo* k = tg_->registry().find(kind);
    // An unknown kind counts as 0, so a misspelt name looks the same as an absent one.
    return k ? tg_->count(*k) : 0;
}

std::vector<eng::Instance*> World::all(const std::string& kind) {
    const eng::KindInfo* k = tg_->registry().find(kind);
    return k ? tg_->all(*k) : std::vector<eng::Instance*>{};
}

}  // namespace player_test
