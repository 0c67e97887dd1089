/*
 * Drives the tank fight: the hull owns the hit points, creates the guns, wheels and crew, and
 * carries them along. Coming into view starts the wake alarm, which sets active. Then each step
 * either drives with the crew aboard or stands still while the crew is missing or the hull turns.
 * Frames of flash add up in hit_count until the tank sets off, and a wall or ledge stops it and
 * may start a turn, which removes the parts and rebuilds them facing the other way. When the hit
 * points run out, the hull is replaced by its death object.
 */
#include "game/bosses/tank/boss_tank_wheleup.h"

#include "game/bosses/framework/boss_death.h"
#include "game/bosses/framework/boss_fight.h"
#include "game/bosses/tank/boss_tank_explotion.h"
#include "game/bosses/tank/boss_tank_guns.h"
#include "game/bosses/tank/boss_tank_mob.h"
#include "game/bosses/tank/boss_tank_whele_down.h"
#include "game/level/block.h"
#include "game/level/physics_categories.h"
#include "game/pause_freeze.h"

namespace {

constexpr int own_depth = 50;
// Added to the hull's 50: the guns lie at 52, the wheels and the crew at 53.
constexpr int gun_depth = 2, wheel_depth = 3, crew_depth = 3;
// It wakes once its origin is this far inside the view's right edge.
constexpr double wake_margin = 16;
constexpr double track_speed = 0.8;  // its animation while it moves
constexpr double turn_speed = 1;

// The body: the hull from the tracks to the deck, heavy enough that nothing pushes it.
constexpr double body_height = 30, body_mass_kg = 400;
constexpr double foot_lift = 0.3;

template <class T>
T* make_part(eng::Instance& hull, double px, double py, int depth) {
    T* part = hull.game().create<T>(px, py);
    part->depth = hull.depth + depth;
    part->image_xscale = hull.image_xscale;
    return part;
}

}  // namespace

void boss_tank_wheleup::on_create() {
    boss_part::on_create();
    depth = own_depth;
    set_sprite("sprite196");
    image_speed = 0;
    game::boss::start_fight(full_hp);
    speed = 0;
    hit_count = 0;
    // mirror keeps the first facing for the whole fight while image_xscale flips with each turn;
    // comparing the two tells which end of the arena the tank looks at. A scale of -2 becomes -1,
    // and 0 becomes 1.
    mirror = image_xscale < 0 ? -1 : 1;
    image_xscale = mirror;
    make_body();
    make_parts();
    shake_var = 0;
    shake_time = shake_at_rest;
    alarm[shake] = shake_time;
    triggered = 0;
    active = 0;
}

// Reads the facing again, in case it was set after on_create, and passes it to the parts already
// built.
void boss_tank_wheleup::on_room_start() {
    mirror = image_xscale < 0 ? -1 : 1;
    image_xscale = mirror;
    for (eng::Handle h : {cannon, head_gun, wheels, crew})
        if (eng::Instance* part = game().get(h)) part->image_xscale = mirror;
}

void boss_tank_wheleup::make_body() {
    eng::BodyDef def = eng::body_at(eng::BodyType::dynamic, x, y);
    def.category = game::cat::hazard;
    // Only the ground stops the hull; the soldier and his shots do not push it.
    def.mask = game::cat::ground;
    eng::ShapeDef box;
    box.width = body_width;
    box.height = body_height;
    // The box reaches from 0.3 to 30.3 px above the origin, so its bottom edge is just clear of
    // it.
    box.offset_y = -body_height / 2 - foot_lift;
    const double ppm = eng::PhysicsScale::pixels_per_metre;
    // The mass over the area in square metres, so the hull weighs 400 kg whatever its width or the
    // physics scale.
    box.density = body_mass_kg / (body_width * body_height / (ppm * ppm));
    box.friction = 0;
    def.shapes.push_back(box);
    body = game().physics().create_body(this, def);
}

// Uses the hull's current position, depth and facing, so these must be set first. The guns and
// wheels get a handle back to the hull; the crew gets none and is only moved by it.
void boss_tank_wheleup::make_parts() {
    auto* c = make_part<boss_tank_than>(*this, x, y, gun_depth);
    c->hull = handle();
    cannon = c->handle();
    auto* w = make_part<boss_tank_whele_down>(*this, x, y, wheel_depth);
    w->hull = handle();
    wheels = w->handle();
    auto* g = make_part<boss_tank_dau>(*this, x, y, gun_depth);
    g->hull = handle();
    head_gun = g->handle();
    crew = make_part<boss_tank_mob>(*this, x, y - crew_lift, crew_depth)->handle();
}

// The handles stay set: later code relies on game().get() giving null for a destroyed part.
void boss_tank_wheleup::remove_parts() {
    for (eng::Handle h : {cannon, head_gun, wheels, crew})
        if (eng::Instance* part = game().get(h)) part->destroy();
}

// The picture is the state: turn() puts sprite206 in and on_animation_end takes it out, so a
// change of sprite anywhere else would break off the turn.
bool boss_tank_wheleup::turning() const {
    return sprite == game().sprites().find("sprite206");
}

void boss_tank_wheleup::on_step() {
    if (game::pause_freeze(*this)) return;
    test_trigger();
    if (active == 1) {
        if (game().get(crew) && !turning()) {
            carry_and_drive();
        } else {
            // Stops the shake; crew_change or the end of the turn starts it again with the new
            // crew.
            alarm[shake] = -1;
            // Only the sideways speed is stopped, so the hull can still fall.
            if (body) body->set_velocity(0, body->vy());
        }
        // Asked again because carry_and_drive may just have begun a turn and removed the crew;
        // crew_change would then put a new one on the turning hull.
        if (!turning()) crew_change();
    }
    // Comes last because it may destroy the hull.
    end_of_fight();
}

void boss_tank_wheleup::test_trigger() {
    const eng::View& v = game().view();
    // With a view from 0 to 320, the tank wakes once its x is below 304.
    const bool in_view = x < v.x + v.width - wake_margin;
    if (active != 0 || !game::boss::trigger(triggered, in_view)) return;
    alarm[wake] = wake_frames;
}

bool boss_tank_wheleup::block_at(double px, double py) const {
    return collision_point<block>(px, py, false, true) != nullptr;
}

// Places the parts from the body's position, then sets the hull's speed and looks for the end of
// the way. The guns and the crew rise by shake_var while the wheels only follow sideways, so the
// tank seems to rattle on its tracks.
void boss_tank_wheleup::carry_and_drive() {
    const double bx = body ? body->x() : x, by = body ? body->y() : y;
    for (eng::Handle h : {cannon, head_gun})
        if (eng::Instance* gun = game().get(h)) {
            gun->x = bx;
            gun->y = by - shake_var;
            game().collision().update(*gun);
        }
    if (auto* mob = game().get<boss_tank_mob>(crew)) {
        mob->x = bx;
        mob->y = by - crew_lift - shake_var;
        if (mob->body) {
            // The crew has a body of its own, which must be moved too, or it would stay behind.
            mob->body->set_position(mob->x, mob->y);
            mob->body->set_velocity(speed, 0);
        }
        game().collision().update(*mob);
    }
    if (eng::Instance* w = game().get(wheels)) {
        w->x = bx;
        game().collision().update(*w);
    }

    // Set before the tests below, so a speed chosen there reaches the body in the next step.
    if (body) body->set_velocity(speed, body->vy());
    const double s = image_xscale;
    if (hit_count == flashes_to_drive) {
        // Forward is -s: at scale 1 the tank drives left at speed -1.
        speed = -s;
        // One past the limit, so this start happens once and on_frame_end adds no more.
        hit_count = flashes_to_drive + 1;
        // The alarm already running keeps its old length; the new one applies from the next
        // toggle.
        shake_time = shake_driving;
    }
    // The wall stands on the side it first looks at, the end of the ground on the other.
    if (speed * mirror < 0 && block_at(x - wall_ahead * mirror, y - wall_height)) {
        speed = 0;
        // Turns only when it looks at the wall. With mirror 1 and scale 1 it came here at speed -1
        // and turns; afterwards scale -1 gives speed 1, towards the ledge, where the opposite test
        // applies.
        if (s == mirror) turn();
    }
    if (speed * mirror > 0 && !block_at(x + ledge_ahead * mirror, y + ledge_depth)) {
        speed = 0;
        if (s == -mirror) turn();
    }
}

void boss_tank_wheleup::turn() {
    set_sprite("sprite206");
    image_index = 0;
    image_speed = turn_speed;
    remove_parts();
}

// While a knocked-out crew exists the roof stays empty, which also halts the tank and its guns.
// Once that one is gone, a new crew boards and the drive goes on with the speed and hit_count kept
// from before.
void boss_tank_wheleup::crew_change() {
    bool knocked_out = !game().all<boss_tank_mob_flip>().empty();
    if (knocked_out) {
        if (eng::Instance* mob = game().get(crew)) mob->destroy();
    } else if (!game().get(crew)) {
        crew = make_part<boss_tank_mob>(*this, x, y - crew_lift, crew_depth)->handle();
        alarm[shake] = shake_time;
    }
    const bool moving = body && body->vx() != 0;
    // Follows the body's real speed, so the tracks stand still whenever the hull does.
    image_speed = moving ? track_speed : 0;
}

void boss_tank_wheleup::on_alarm(int n) {
    switch (n) {
        case shake:
            // Alternates between 0 and 1 px of lift.
            shake_var = shake_var == 0 ? 1 : 0;
            alarm[shake] = shake_time;
            break;
        case wake:
            active = 1;
            break;
        default:
            break;
    }
}

void boss_tank_wheleup::on_animation_end() {
    if (!turning()) return;
    // Must come before make_parts, which copies this facing to the new parts.
    image_xscale = -image_xscale;
    make_parts();
    set_sprite("sprite196");
    image_index = 0;
    // The tank waits here until it has taken enough flashing frames again.
    hit_count = 0;
    shake_time = shake_at_rest;
    alarm[shake] = shake_time;
}

void boss_tank_wheleup::on_draw() {
    draw_part();
}

void boss_tank_wheleup::on_frame_end() {
    // Counted after every part has drawn, and whether or not anything is drawn.
    if (game::boss::flashing() && hit_count < flashes_to_drive && game().get(crew)) hit_count += 1;
    // Lowered after the count above: with the crew aboard and the limit not reached, a flash of 5
    // adds 5 to hit_count, where the other order would add 4.
    game::boss::count_down_flash();
}

// Tested in each unpaused step, awake or not; exactly 0 hit points already ends the fight.
void boss_tank_wheleup::end_of_fight() {
    if (!game::boss::beaten(game::boss::EndAt::zero_or_less)) return;
    remove_parts();
    // The hull holds no handle to the knocked-out crew, so remove_parts misses it.
    for (boss_tank_mob_flip* f : game().all<boss_tank_mob_flip>()) f->destroy();
    // The death object takes over the place, facing and exit gate, so it must be created before
    // the hull goes.
    game::boss::create_death<boss_tank_explotion>(game(), x, y, depth, image_xscale, exit_gate);
    destroy();
}

void boss_tank_wheleup::fields(eng::FieldVisitor& v) {
    boss_part::fields(v);
    v("speed", speed)("hit_count", hit_count)("shake_var", shake_var)("shake_time", shake_time);
    v("triggered", triggered)("mirror", mirror)("exit_gate", exit_gate);
    v("cannon", cannon)("wheels", wheels)("head_gun", head_gun)("crew", crew);
}
