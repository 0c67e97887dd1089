#include "game/level/lasers/trap_laser_active.h"

#include "game/globals.h"
#include "game/level/block.h"
#include "game/pause_freeze.h"
#include "game/player/weapons/shot_damage.h"

namespace {

// How far below its origin it looks for the marker that sends it back.
constexpr double marker_reach = 16;

}  // namespace

void trap_laser_active::on_create() {
    set_sprite("spr_laser_active");
    // It sets its own speed and passes through everything: nothing stands on it or
    // stops it, and it only opens the walls it glides through.
    eng::BodyDef def = eng::body_at(eng::BodyType::kinematic, x, y);
    def.gravity = false;
    def.category = 0;
    def.mask = 0;
    eng::ShapeDef box;
    box.width = sprite->width;
    box.height = sprite->height;
    box.offset_x = sprite->width / 2.0 - sprite->origin_x;
    box.offset_y = sprite->height / 2.0 - sprite->origin_y;
    box.sensor = true;
    def.shapes.push_back(box);
    body = game().physics().create_body(this, def);
    xset = body->x();
    yset = body->y();
}

void trap_laser_active::on_step() {
    if (game::pause_freeze(*this)) return;
    body->set_velocity(kind().variant<Params>().speed, body->vy());
    if (collision_line<trap_stop_block>(x, y, x, y + marker_reach, false, true))
        body->set_position(xset, yset);
    if (game::out_of_room(*this)) destroy();
}

void trap_laser_active::fields(eng::FieldVisitor& v) {
    v("xset", xset)("yset", yset);
}
