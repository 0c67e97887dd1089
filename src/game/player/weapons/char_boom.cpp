#include "game/player/weapons/char_boom.h"

#include <cmath>

#include "engine/core/game.h"
#include "game/enemies/enemi_flip_parent.h"
#include "game/enemies/obj_dog.h"
#include "game/globals.h"
#include "game/level/block.h"
#include "game/level/physics_categories.h"
#include "game/level/trap_spine.h"
#include "game/level/water/splash.h"
#include "game/pause_freeze.h"
#include "game/player/weapons/char_bomb_explo.h"
#include "game/player/weapons/shot_damage.h"

namespace {

constexpr int fuse_length = 25;  // it goes off when the count passes this
constexpr int blast_depth = 101;

// Body: the 10 x 8 box of the drawn bomb, its bottom resting on the origin. Box2D
// keeps a skin of about half a pixel between resting bodies, so it sits that much higher.
constexpr double body_width = 10;
constexpr double body_height = 8;
constexpr double foot_lift = 0.48;
constexpr double friction = 0.9;
constexpr double density = 2;

/** Besides the ground, touching one of these counts towards the fuse. */
bool lights_the_fuse(const eng::Instance& i) {
    return i.is<obj_dog>() || i.is<enemi_flip_parent>() || i.is<trap_spine>() || i.is<char_boom>();
}

}  // namespace

void char_boom::on_create() {
    set_sprite("timing_bomb1");
    image_index = 0;
    image_speed = 1;
    time = 0;
    eng::BodyDef def = eng::body_at(eng::BodyType::dynamic, x, y);
    def.category = game::cat::bomb;
    // It rests on ground and on what it counts against; the player walks through it.
    def.mask = game::cat::ground | game::cat::enemy | game::cat::hazard | game::cat::bomb;
    eng::ShapeDef box;
    box.width = body_width;
    box.height = body_height;
    box.offset_y = -body_height / 2 - foot_lift;
    box.friction = friction;
    box.density = density;
    def.shapes.push_back(box);
    body = game().physics().create_body(this, def);
}

void char_boom::on_animation_end() {
    if (sprite && sprite->name == "timing_bomb1") set_sprite("timing_bomb");
}

bool char_boom::resting_on_ground() const {
    // The box as whole pixels, edges inclusive; the row just under its bottom.
    eng::Box b = bbox();
    double l = std::round(b.left), r = std::round(b.right) - 1, under = std::round(b.bottom);
    return collision_line<block>(l, under, r, under, false, true) != nullptr;
}

bool char_boom::touching_fuse_kind() const {
    for (const eng::Body* other : game().physics().contacts(body)) {
        const eng::Instance* owner = other->owner();
        if (!owner || !owner->alive()) continue;
        if (lights_the_fuse(*owner)) return true;
    }
    return false;
}

void char_boom::make_blast() {
    game().create<char_bomb_explo>(x, y)->depth = blast_depth;
}

bool char_boom::count_and_test() {
    ++time;
    if (time <= fuse_length) return false;
    make_blast();
    destroy();
    return true;
}

void char_boom::on_step() {
    if (game::pause_freeze(*this)) return;

    if (resting_on_ground() && count_and_test()) return;
    if (touching_fuse_kind() && count_and_test()) return;
    if (game::splash_if_in_water(*this)) return;
    // Nothing else would ever remove a bomb that fell out of the room.
    if (game::out_of_room(*this)) destroy();
}
