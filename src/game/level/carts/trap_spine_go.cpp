#include "game/level/carts/trap_spine_go.h"

#include "game/enemies/kill_write.h"
#include "game/level/carts/block_spine_am.h"
#include "game/level/coins/obj_coin5.h"
#include "game/level/physics_categories.h"
#include "game/player/char_.h"

namespace {

constexpr int cart_is_boss = -99;  // how other carts and shots know a cart
// The friction joint that ties the lid to its cart. Both bodies are kinematic, so it
// carries no load: the shared velocity is what moves the lid.
constexpr double lid_max_force = 10000000;
constexpr double lid_max_torque = 3000000;
// The middle of the third pixel column past its front: carts closing at two pixels a
// step always see each other before their boxes meet, whichever kind looks.
constexpr double meet_reach = 2.5;
// Its side lines stop above its wheels, so the floor it rolls on is never a wall.
constexpr double wheel_clearance = 5;
// The pixel two columns past its front edge and two rows under it: the floor ahead.
constexpr double ledge_reach = 1.5;
// Boxes are open on their right and bottom; a rectangle stops this short of them.
constexpr double hair = 1e-3;

}  // namespace

void trap_spine_go::on_create() {
    is_boss = cart_is_boss;
    set_sprite("spine_go");
    speed = params().start_speed;
    image_speed = speed;
    // Kinematic: its own tests turn it, so walls, carts and the soldier never push it;
    // it meets no other body.
    eng::BodyDef def = eng::body_at(eng::BodyType::kinematic, x, y);
    def.gravity = false;
    def.category = game::cat::hazard;
    def.mask = 0;
    eng::ShapeDef box;
    box.width = sprite->bbox_right - sprite->bbox_left;
    box.height = sprite->bbox_bottom - sprite->bbox_top;
    box.offset_x = (sprite->bbox_left + sprite->bbox_right) / 2.0 - sprite->origin_x;
    box.offset_y = (sprite->bbox_top + sprite->bbox_bottom) / 2.0 - sprite->origin_y;
    def.shapes.push_back(box);
    body = game().physics().create_body(this, def);
    make_lid();
}

void trap_spine_go::on_step() {
    if (params().meets_first) meet_carts();
    keep_lid();
    if (pause_freeze()) return;
    if (body) body->set_active(true);
    turn_at_walls();
    turn_at_ledges();
    if (!params().meets_first) meet_carts();
    clear_the_way();
    move();
    image_speed = speed;
}

void trap_spine_go::fields(eng::FieldVisitor& v) {
    trap_spine::fields(v);
    v("speed", speed)("block_am", block_am)("joint", joint);
}

block_spine_am* trap_spine_go::lid() const {
    return game().get<block_spine_am>(block_am);
}

void trap_spine_go::meet_carts() {
    // Only the cart going right looks; it turns the one it finds as well.
    if (speed <= 0) return;
    const eng::Box b = bbox();
    const double ahead = b.right + meet_reach;
    auto* other =
        collision_line<trap_spine_go>(ahead, b.top, ahead, b.bottom - wheel_clearance, false, true);
    if (!other || other->is_boss != cart_is_boss) return;
    speed = -speed;
    other->speed = -other->speed;
}

void trap_spine_go::keep_lid() {
    const eng::Box b = bbox();
    block_spine_am* top = lid();
    if (collision_rectangle<char_>(b.left, b.top, b.right - hair, b.bottom - hair, false, true)) {
        if (!top) return;
        game().physics().remove_joint(joint);
        joint = 0;
        top->destroy();
        block_am = {};
        return;
    }
    if (top) return;
    // Never back inside a soldier who is clear of the cart but where the lid goes.
    const double lid_y = y - block_spine_am::rise;
    const double half = block_spine_am::width / 2;
    if (collision_rectangle<char_>(x - half, lid_y - block_spine_am::height, x + half - hair,
                                   lid_y - hair, false, true))
        return;
    make_lid();
}

void trap_spine_go::make_lid() {
    auto* top = game().create<block_spine_am>(x, y - block_spine_am::rise);
    top->depth = depth - 1;
    block_am = top->handle();
    joint = game().physics().add_friction_joint(top->body, body, lid_max_force, lid_max_torque);
}

bool trap_spine_go::wall_on(double line_x) const {
    const eng::Box b = bbox();
    for (eng::Instance* tile :
         game().collision().line_all(line_x, b.top, line_x, b.bottom - wheel_clearance,
                                     game().registry().of<block>(), false, this))
        if (tile->frame() != bridge_frame) return true;
    return false;
}

void trap_spine_go::turn_at_walls() {
    const eng::Box b = bbox();
    // The pixel columns just outside its sides, so it turns on touching a wall.
    if (speed < 0 && wall_on(b.left - 0.5)) speed = -speed;
    if (speed > 0 && wall_on(b.right + 0.5)) speed = -speed;
}

void trap_spine_go::turn_at_ledges() {
    const eng::Box b = bbox();
    const double below = b.bottom + ledge_reach;  // the second row under it
    if (speed > 0 && !collision_point<block>(b.right + ledge_reach, below, false, true))
        speed = -speed;
    if (speed < 0 && !collision_point<block>(b.left - ledge_reach, below, false, true))
        speed = -speed;
}

void trap_spine_go::clear_the_way() {
    const eng::Box b = bbox();
    const double x1 = b.left - 2, y1 = b.top, x2 = b.right + 2, y2 = b.bottom - 1;
    game::kill_write(game(), x1, y1, x2, y2);
    // Coins under it sparkle away uncredited.
    obj_coin5* coins[] = {collision_rectangle<obj_coin1>(x1, y1, x2, y2, false, true),
                          collision_rectangle<obj_coin2>(x1, y1, x2, y2, false, true),
                          collision_rectangle<obj_coin5>(x1, y1, x2, y2, false, true)};
    for (obj_coin5* coin : coins)
        if (coin && !coin->is_sparkle()) coin->sparkle();
}

void trap_spine_go::move() {
    if (!body) return;
    body->set_velocity(speed, 0);
    block_spine_am* top = lid();
    if (!top || !top->body) return;
    top->x = x;
    top->y = y - block_spine_am::rise;
    top->body->set_position(body->x(), body->y() - block_spine_am::rise);
    // Both bodies are kinematic, so the lid keeps up with the cart by moving alike.
    top->body->set_velocity(speed, 0);
    game().collision().update(*top);
}
