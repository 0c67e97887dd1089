#include "game/level/platforms/trap_float.h"

#include "engine/core/game.h"
#include "game/globals.h"
#include "game/level/platforms/platform_body.h"

namespace {

constexpr double sink = 2;  // how far under its rest height it goes, px

}  // namespace

void trap_float::on_create() {
    set_sprite("spr_trap_float");
    image_speed = 0;
    body = game::platform_body(*this, eng::BodyType::kinematic);
    yset = body->y();
}

void trap_float::on_step() {
    if (body) {
        const double py = body->y();
        if (py > yset + sink && speed > 0) speed = -speed;
        if (py < yset && speed < 0) speed = -speed;
        body->set_velocity(0, speed);
    }
    // Freezing last keeps the bob's turn in step with the unfrozen world.
    if (global.c_gamepause == 1) game().deactivate(*this);
}

void trap_float::fields(eng::FieldVisitor& v) {
    v("yset", yset)("speed", speed);
}
