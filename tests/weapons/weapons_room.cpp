#include "weapons/weapons_room.h"
#include "support/ascii_room.h"
#include "support/shape_sprite.h"

#include "game/globals.h"
#include "game/level/physics_categories.h"
#include "game/player/physics_tuning.h"

namespace weapons_test {

namespace {

// The registry knows a kind by its class, so each stand-in name gets a class of its own.
template <int N>
class hazard_stand_in final : public test_hazard {};

void register_stand_ins(eng::Registry& r) {
    r.add<test_dog, obj_dog>("test_dog");
    r.add<test_dog_flip, enemi_flip_parent>("test_dog_flip");
    r.add<hazard_stand_in<0>, trap_spine>("test_hazard");
}

/** Swaps the enemy's body for a static box over its sprite's box, in the same filter. */
void pin(game::Enemy& e) {
    if (e.body) e.game().physics().destroy_body(e.body);
    const eng::Box b = e.bbox();
    eng::BodyDef def;
    def.type = eng::BodyType::static_body;
    def.x = e.x;
    def.y = e.y;
    def.category = game::cat::enemy;
    def.mask = game::cat::ground | game::cat::bomb;
    eng::ShapeDef box;
    box.width = b.right - b.left;
    box.height = b.bottom - b.top;
    // Offsets run from the instance's origin to the box's centre, as the two may differ: a box
    // from 10 to 42 with x at 20 gives width 32 and offset 26 - 20 = 6.
    box.offset_x = (b.left + b.right) / 2 - e.x;
    box.offset_y = (b.top + b.bottom) / 2 - e.y;
    def.shapes.push_back(box);
    e.body = e.game().physics().create_body(&e, def);
}

}  // namespace

void test_dog::on_create() {
    obj_dog::on_create();
    pin(*this);
}

void test_dog_flip::on_create() {
    KnockedOutForm::on_create();
    // Set after the inherited creation code so that this value stands.
    hp = 100;
    pin(*this);
}

const game::EnemyRules& test_dog_flip::rules() const {
    static const game::EnemyRules r = [] {
        game::EnemyRules k;
        k.order = game::knocked_out_order;
        k.death_at = game::DeathAt::below_zero;
        return k;
    }();
    return r;
}

void test_hazard::on_create() {
    // A pixel is solid where px <= py: (3, 10) is filled, (10, 3) is empty though still inside the
    // 16 x 16 box.
    sprite = test::shape_sprite(
        game(), "test_hazard_half",
        test::Shape{16, 16, 0, 0, 1, true, [](int px, int py) { return px <= py; }});
}

std::string ascii_room(const std::vector<std::string>& rows) {
    return test::ascii_room(rows);
}

World::World(const std::vector<std::string>& rows)
    : tg_(test::TestGame::Real{eng::System::windows, 1920, 1080, "", register_stand_ins}) {
    tg_.load_room(ascii_room(rows));
    game().physics().set_gravity(player_tuning::gravity);
    game().view().x = 0;
    game().view().y = 0;
    // 288 x 160 shows 18 x 10 tiles of 16 px.
    game().view().width = 288;
    game().view().height = 160;
    global.sfx = 1;
    global.c_gamepause = 0;
}

eng::Instance* World::spawn(const std::string& kind, double x, double y, double facing) {
    eng::Instance* i = game().create(kind, x, y);
    i->image_xscale = facing;
    return i;
}

std::vector<eng::Instance*> World::all(const std::string& kind) {
    return test::instances_named(game(), kind);
}

eng::Instance* World::one(const std::string& kind) {
    // With several matches the first is returned; with none, null.
    auto v = all(kind);
    return v.empty() ? nullptr : v.front();
}

eng::Instance* World::place(const std::string& kind, double left, double top) {
    eng::Instance* i = game().create(kind, left, top);
    const eng::Box b = i->bbox();
    // Shifts by the box's error: if left is 32 and the box starts at 24, x grows by 8. The body
    // holds its own position, so it is moved to match.
    i->x += left - b.left;
    i->y += top - b.top;
    if (i->body) i->body->set_position(i->x, i->y);
    return i;
}

int World::plays(const std::string& sound, int priority) {
    int n = 0;
    for (const eng::SoundCall& c : game().audio().calls())
        if (c.name == sound && c.priority == priority) ++n;
    return n;
}

void World::pause() {
    global.c_gamepause = 1;
}

void World::resume() {
    global.c_gamepause = 0;
    game().activate_all();
}

}  // namespace weapons_test
