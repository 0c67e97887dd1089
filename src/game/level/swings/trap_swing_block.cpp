/*
 * Builds a kinematic plank with two bolts and swings it from a pivot found later. Creation makes
 * only the bodies and joints; hang_or_leave then looks for the pivot, at room start or at the
 * first begin step, and either moves swing.state from unhung to swinging or destroys the platform
 * with its bolts. From then on each unfrozen step hands the motion to swing, which also draws the
 * rope.
 */
#include "game/level/swings/trap_swing_block.h"

#include "game/level/physics_categories.h"
#include "game/level/swings/trap_swing_center.h"

namespace {

constexpr int platform_depth = 1;
constexpr double plank_width = 48;
constexpr double plank_height = 12;
constexpr double bolt_size = 4;

// Creates a bolt of kind T at the platform's origin and joins the two bodies there; unless both
// have a body, the bolt is still made but left unjoined.
template <class T>
T* pin_to(eng::Instance& platform) {
    T* bolt = platform.game().template create<T>(platform.x, platform.y);
    bolt->depth = platform.depth - 1;
    if (bolt->body && platform.body)
        platform.game().physics().add_distance_joint(platform.body, bolt->body, platform.x,
                                                     platform.y, platform.x, platform.y);
    return bolt;
}

}  // namespace

void trap_swing_block::on_create() {
    set_sprite("spr_swing_block");
    image_speed = 0;
    eng::BodyDef def = eng::body_at(eng::BodyType::kinematic, x, y);
    def.gravity = false;
    def.category = game::cat::ground;
    def.mask = game::cat::all;
    eng::ShapeDef plank;
    plank.width = plank_width;
    plank.height = plank_height;
    plank.offset_y = plank_height / 2;  // the origin is the middle of its top
    def.shapes.push_back(plank);
    // The body has to exist before pin_to runs, which makes no joint for a platform without one.
    body = game().physics().create_body(this, def);
    attachment = pin_to<trap_swing_spine_don_use>(*this)->handle();
    attachment1 = pin_to<trap_swing_spine_don_use1>(*this)->handle();
    // Set after the bolts are made, so their depth is one less than the depth the platform was
    // placed at, not one less than this.
    depth = platform_depth;
}

void trap_swing_block::on_room_start() {
    if (swing.state == game::SwingMotion::State::unhung) hang_or_leave();
}

void trap_swing_block::on_begin_step() {
    if (swing.state == game::SwingMotion::State::unhung) hang_or_leave();
    // hang_or_leave may just have destroyed the platform, so this check has to follow it.
    if (!alive() || !body) return;
    // Only the second bolt is moved by hand here; the first is left to its joint.
    if (eng::Instance* bolt = game().get(attachment1); bolt && bolt->body) {
        bolt->body->set_position(body->x(), body->y());
        bolt->x = body->x();
        bolt->y = body->y();
    }
}

void trap_swing_block::hang_or_leave() {
    trap_swing_center* pivot = game::pivot_above(*this);
    if (!pivot) {
        // Left behind, the bolts would hang in the air where the platform stood.
        for (eng::Handle h : {attachment, attachment1})
            if (eng::Instance* bolt = game().get(h)) bolt->destroy();
        destroy();
        return;
    }
    swing.hang(*this, *pivot, range());
    swing.state = game::SwingMotion::State::swinging;
}

void trap_swing_block::on_step() {
    // Returning before advance keeps the swing's angle where it was until the freeze ends.
    if (game::physics_pause_freeze(*this)) return;
    if (swing.state == game::SwingMotion::State::swinging) swing.advance(*this, range());
}

void trap_swing_block::on_draw() {
    swing.draw_rope(*this, swing.nump);
    draw_self();
}

void trap_swing_block::fields(eng::FieldVisitor& v) {
    swing.fields(v);
    v("attachment", attachment)("attachment1", attachment1);
}

void trap_swing_spine_don_use::on_create() {
    set_sprite("spr_swing_bolt");
    image_speed = 0;
    eng::BodyDef def = eng::body_at(eng::BodyType::dynamic, x, y);
    def.gravity = false;
    // It sits inside the platform it is pinned to: a contact between the two would
    // push it out while the joint pulls it back, so it meets nothing.
    def.category = game::cat::effect;
    def.mask = 0;
    eng::ShapeDef box;
    box.width = bolt_size;
    box.height = bolt_size;
    box.offset_y = bolt_size / 2;
    def.shapes.push_back(box);
    body = game().physics().create_body(this, def);
}

void trap_swing_spine_don_use::on_step() {
    game::physics_pause_freeze(*this);
}
