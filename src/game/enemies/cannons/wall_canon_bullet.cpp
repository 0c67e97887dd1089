#include "game/enemies/cannons/wall_canon_bullet.h"

#include "engine/core/game.h"
#include "engine/physics/physics.h"
#include "game/enemies/kamikaze/obj_bomb_explo.h"
#include "game/level/block.h"
#include "game/level/physics_categories.h"
#include "game/level/water/splash.h"
#include "game/player/char_.h"
#include "game/player/weapons/shot_damage.h"

namespace {

// Half its length and height: the blast and the water probe stand over its middle.
constexpr double half_length = 10, half_height = 5;
constexpr double shell_mass = 2;         // kg
constexpr double knocked_down_mass = 3;  // kg
// Its contact reach around its box, pixels; the one crawling left reaches less high.
constexpr double contact_side = 2;
constexpr double left_contact_drop = 2;
// Boxes are open on their right and bottom; a rectangle stops this short of them.
constexpr double hair = 1.0 / 1024;

/** A shell leaves no coin and no death effect: its blast is its own. */
game::Remains nothing_left() {
    game::Remains r;
    r.coin = nullptr;
    r.effect = nullptr;
    return r;
}

/**
 * A body over its picture, which lies ahead of the origin (dir) and below it (down = 1)
 * or above it (down = -1). It meets nothing: its own tests end it.
 */
void shell_body(eng::Instance& self, double dir, double down, bool gravity, double mass) {
    eng::BodyDef def = eng::body_at(eng::BodyType::dynamic, self.x, self.y);
    def.category = game::cat::enemy;
    def.mask = 0;
    def.gravity = gravity;
    eng::ShapeDef box;
    box.kind = eng::ShapeDef::Kind::box;
    box.width = 2 * half_length;
    box.height = 2 * half_height;
    box.offset_x = half_length * dir;
    box.offset_y = half_height * down;
    const double ppm = eng::PhysicsScale::pixels_per_metre;
    box.density = mass / ((box.width / ppm) * (box.height / ppm));
    def.shapes.push_back(box);
    self.body = self.game().physics().create_body(&self, def);
}

}  // namespace

namespace game {

void shell_blast(eng::Instance& shell, double dir) {
    auto* blast =
        shell.game().create<obj_bomb_explo>(shell.x + half_length * dir, shell.y + half_height);
    blast->depth = obj_bomb_explo::depth_drawn;
    // It starts in its first harmful frame.
    blast->image_index = obj_bomb_explo::first_dangerous_frame;
    shell.destroy();
}

}  // namespace game

void wall_canon_bullet::on_create() {
    const Params& p = params();
    set_sprite("spr_wall_canon_bullet");
    image_xscale = p.dir;
    speed = crawl_speed * p.dir;
    hp = start_hp;
    flip = 0;
    hit = 0;
    boom = 0;
    shell_body(*this, p.dir, 1, false, shell_mass);
}

const game::EnemyRules& wall_canon_bullet::rules() const {
    using game::Stage;
    static const game::EnemyRules r{
        .order = {Stage::pause, Stage::motion, Stage::stomp, Stage::death},
        .knock_up = 0,
        .bomb_sets_hit = false,
        .death_at = game::DeathAt::below_zero,
        .remains = nothing_left(),
        .other_form = nullptr};  // named by its row
    return r;
}

void wall_canon_bullet::motion() {
    if (game::out_of_room(*this)) {
        destroy();
        return;
    }
    if (body) body->set_velocity(speed, 0);
    if (ground_ahead()) explode();
}

bool wall_canon_bullet::ground_ahead() const {
    const eng::Box b = bbox();
    const double dir = params().dir;
    const double left = dir > 0 ? b.left + tail : b.left;
    const double right = dir > 0 ? b.right : b.right - tail;
    return collision_rectangle<block>(left, b.top, right - hair, b.bottom - hair, false, true);
}

void wall_canon_bullet::stomp_answer() {
    if (flip == 1) {
        eng::Instance* down = game().create(params().knocked_down, x, y);
        down->depth = depth;
        destroy();
        return;
    }
    if (touches_player()) explode();
}

bool wall_canon_bullet::touches_player() const {
    // The soldier's box alone decides: a dead one waits outside the room, where no shell
    // is left to touch him.
    const eng::Box b = bbox();
    const double top = params().dir > 0 ? b.top : b.top + left_contact_drop;
    return collision_rectangle<char_>(b.left - contact_side, top, b.right + contact_side - hair,
                                      b.bottom + 1 - hair, false, true) != nullptr;
}

void wall_canon_bullet::before_hp_death() {
    explode();
}

void wall_canon_bullet::explode() {
    game::shell_blast(*this, params().dir);
}

void wall_canon_bullet_flip::on_create() {
    const double dir = params().dir;
    set_sprite("spr_wall_canon_bullet_flip");
    image_xscale = dir;
    hit = 0;
    boom = 0;
    shell_body(*this, dir, -1, true, knocked_down_mass);
    if (body) body->apply_force(x, y, 0, -pop_force);
}

const game::EnemyRules& wall_canon_bullet_flip::rules() const {
    using game::Stage;
    static const game::EnemyRules r{.order = {Stage::pause, Stage::motion},
                                    .knock_up = 0,
                                    .bomb_sets_hit = false,
                                    .death_at = game::DeathAt::never,
                                    .remains = nothing_left(),
                                    .other_form = nullptr};
    return r;
}

void wall_canon_bullet_flip::motion() {
    const double dir = params().dir;
    const eng::Box b = bbox();
    if (place_meeting<block>(x, y) &&
        collision_line<block>(b.left, b.top, b.right - hair, b.bottom - hair, false, true)) {
        game::shell_blast(*this, dir);
        return;
    }
    game::splash_if_in_water(*this, x + probe_dx * dir, y + probe_dy);
}
