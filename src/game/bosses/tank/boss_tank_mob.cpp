/*
 * Turns hits on the roof crew into the whole tank's flash and answers a stomp with a separate,
 * falling crew. The enemy stages are limited to pause, motion and stomp, so motion passes on a hit
 * and stomp_answer leaves the knocked-out crew. The crew does not remove itself: the hull destroys
 * it while a knocked-out one exists and makes a new one after that has gone.
 */
#include "game/bosses/tank/boss_tank_mob.h"

#include "engine/core/game.h"
#include "game/bosses/framework/boss_fight.h"
#include "game/globals.h"
#include "game/level/physics_categories.h"
#include "game/pause_freeze.h"

namespace {

// The crew's box on the roof: the soldier lands on its top to stomp it.
const game::BodyShape crew_shape{12, 13, 5, 0, 0.3, 1.5};
constexpr double crew_hp = 100;
constexpr double throw_up = 1000;
constexpr double flip_width = 12, flip_height = 8, flip_mass_kg = 5;

}  // namespace

void boss_tank_mob::on_create() {
    set_sprite("spr_tank_crew");
    make_body(crew_shape);
    // It rides where the hull puts it, also while the tank still waits.
    if (body) body->set_gravity(false);
    flip = 0;
    hp = crew_hp;
    hit = 0;
    boom = 0;
    speed = 0;
}

const game::EnemyRules& boss_tank_mob::rules() const {
    // No bomb, no hazard (it rides on one) and no death: only the flash and the stomp.
    static const game::EnemyRules r{
        .order = {game::Stage::pause, game::Stage::motion, game::Stage::stomp},
        .knock_up = 0,
        .bomb_sets_hit = false,
        .death_at = game::DeathAt::never,
        .remains = game::Remains{},
        .other_form = nullptr};
    return r;
}

// Moves the hit into the shared flash counter, replacing what was left of an earlier flash.
// Clearing hit matters: left set, it would refill the counter in each step and the tank would stay
// white.
void boss_tank_mob::motion() {
    if (hit == 0) return;
    global.boss_hit = static_cast<int>(hit);
    hit = 0;
}

void boss_tank_mob::stomp_answer() {
    // The stored handle is the latch: flip may stay 1 for several steps, but only the first leaves
    // a knocked-out crew.
    if (flip != 1 || !knocked_out.is_null()) return;
    auto* down = game().create<boss_tank_mob_flip>(x, y);
    down->depth = 1;
    down->image_xscale = image_xscale;
    knocked_out = down->handle();
}

void boss_tank_mob::on_draw() {
    draw_self(game::boss::flashing());
}

void boss_tank_mob::fields(eng::FieldVisitor& v) {
    obj_dog::fields(v);
    v("knocked_out", knocked_out);
}

void boss_tank_mob_flip::on_create() {
    set_sprite("spr_tank_crew_flip");
    alarm[gone] = down_frames;
    eng::BodyDef def = eng::body_at(eng::BodyType::dynamic, x, y);
    def.category = game::cat::effect;
    // It meets the ground only, so it falls past the tank's own hull, which is in the hazard
    // category.
    def.mask = game::cat::ground;
    eng::ShapeDef box;
    box.width = flip_width;
    box.height = flip_height;
    // Lifted by half its height, 4 px, so that the box stands on the origin.
    box.offset_y = -flip_height / 2;
    const double ppm = eng::PhysicsScale::pixels_per_metre;
    // Mass divided by area in square metres: the box covers 12 x 8 = 96 px, and dividing by ppm
    // squared keeps the body at 5 kg whatever the scale.
    box.density = flip_mass_kg / (flip_width * flip_height / (ppm * ppm));
    box.friction = 0.8;
    def.shapes.push_back(box);
    body = game().physics().create_body(this, def);
    if (body) body->apply_force(x, y, 0, -throw_up);
}

void boss_tank_mob_flip::on_step() {
    if (game::pause_freeze(*this)) return;
    // A crew that drops out of the room goes at once, without waiting for its alarm.
    game::boss::remove_if_out_of_room(*this);
}

void boss_tank_mob_flip::on_alarm(int n) {
    if (n == gone) destroy();
}

void boss_tank_mob_flip::on_draw() {
    draw_self(game::boss::flashing());
}
