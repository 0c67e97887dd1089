/*
 * Hangs a spiked ball from a pivot and swings it. Creation only sets up the picture and a
 * kinematic circle; hang_or_leave then finds the pivot at room start or at the first begin step,
 * or destroys the ball. After that on_step advances the swing unless the game is frozen.
 */
#include "game/level/swings/trap_swing_spine.h"

#include "game/level/physics_categories.h"
#include "game/level/swings/trap_swing_center.h"

namespace {

constexpr int ball_depth = -1;
constexpr double ball_radius = 6;
constexpr double big_ball_radius = 13;

}  // namespace

// Does not call trap_spine::on_create, which would put a trap_spine1 here and destroy this
// instance.
void trap_swing_spine::on_create() {
    set_sprite(range().big ? "spr_swing_spine_big" : "spr_swing_spine");
    image_speed = 0;
    is_boss = 0;
    depth = ball_depth;
    eng::BodyDef def = eng::body_at(eng::BodyType::kinematic, x, y);
    def.gravity = false;
    // It hurts by its drawn shape; bodies only let bombs bounce off it.
    def.category = game::cat::hazard;
    def.mask = game::cat::bomb;
    eng::ShapeDef ball;
    ball.kind = eng::ShapeDef::Kind::circle;
    ball.radius = range().big ? big_ball_radius : ball_radius;
    def.shapes.push_back(ball);
    body = game().physics().create_body(this, def);
}

void trap_swing_spine::on_room_start() {
    if (swing.state == game::SwingMotion::State::unhung) hang_or_leave();
}

void trap_swing_spine::on_begin_step() {
    if (swing.state == game::SwingMotion::State::unhung) hang_or_leave();
}

void trap_swing_spine::hang_or_leave() {
    trap_swing_center* pivot = game::pivot_above(*this);
    if (!pivot) {
        destroy();
        return;
    }
    swing.hang(*this, *pivot, range());
    swing.state = game::SwingMotion::State::swinging;
}

void trap_swing_spine::on_step() {
    // The inherited pause_freeze would deactivate the instance without touching its body; this one
    // stops the body first.
    if (game::physics_pause_freeze(*this)) return;
    if (swing.state == game::SwingMotion::State::swinging) swing.advance(*this, range());
}

void trap_swing_spine::on_draw() {
    swing.draw_rope(*this, swing.nump - 1);
    draw_self();
}

void trap_swing_spine::fields(eng::FieldVisitor& v) {
    trap_spine::fields(v);
    swing.fields(v);
}
