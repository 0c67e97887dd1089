/*
 * Moves things that swing below a pivot and draws their rope. hang() must run first: it measures
 * the rope and copies the range, and advance() then steps the angle and turns it into a body
 * velocity. The angle 180 is straight down, and the stored rest height corrects the body there.
 */
#include "game/level/swings/swing_motion.h"

#include <cmath>
#include <numbers>

#include "game/globals.h"
#include "game/level/swings/trap_swing_center.h"
#include "game/pause_freeze.h"

namespace game {

namespace {

constexpr double pivot_reach = 128;
constexpr double anchor_right = 16;
constexpr double anchor_right_big = 8;
constexpr double anchor_down = 8;
constexpr double rope_piece = 15;
// The arc's speed takes 1/60 where pi/180 would turn degrees into radians: the
// swings were tuned with it, so the arc is a little tighter than the rope.
constexpr double arc_factor = 1.0 / 60.0;

bool at_snap(double omega, const SwingRange& r) {
    // Big swings step by 1 or 0.5 and hit 180 exactly. A step of 0.7 coming back from 210 gives
    // 180.6 and then 179.9, so the others need a window.
    if (r.big) return omega == 180;
    return omega > 179 && omega < 181;
}

}  // namespace

bool physics_pause_freeze(eng::Instance& self) {
    if (game::pause_freeze(self)) return true;
    return false;
}

trap_swing_center* pivot_above(const eng::Instance& self) {
    return self.collision_line<trap_swing_center>(self.x, self.y, self.x, self.y - pivot_reach,
                                                  false, true);
}

void SwingMotion::hang(const eng::Instance& self, const trap_swing_center& pivot,
                       const SwingRange& range) {
    leght = self.y - pivot.y;
    omega = 180;
    yset = self.body ? self.body->y() : self.y;
    omega_min = range.omega_min;
    omega_max = range.omega_max;
    omega_speed = range.omega_speed;
    // The nearer anchor needs both a big ball and a big pivot.
    x_set = pivot.x + (range.big && pivot.big() ? anchor_right_big : anchor_right);
    y_set = pivot.y + anchor_down;
    // An owner 100 px below the anchor gets 7 pieces, 6.67 rounded.
    nump = static_cast<int>(std::lround((self.y - y_set) / rope_piece));
}

void SwingMotion::advance(eng::Instance& self, const SwingRange& range) {
    omega += omega_speed;
    // A full circle wraps here: 360 plus 2 becomes 2.
    if (omega > 360) omega -= 360;
    if (omega < 0) omega += 360;
    const double a = omega * std::numbers::pi / 180;
    const double speed = leght * arc_factor * omega_speed;
    // The velocity is tangent to the arc: at 180 with leght 120 and omega_speed 1 it is 2 px per
    // step to the left.
    if (self.body) self.body->set_velocity(std::cos(a) * speed, std::sin(a) * speed);
    // The velocity above already came from the overshooting angle.
    if (!range.full_turn) {
        // At a limit of 220, a step to 221 is put back to 220 and the next one goes down.
        if (omega > omega_max) {
            omega = omega_max;
            omega_speed = -omega_speed;
        } else if (omega < omega_min) {
            omega = omega_min;
            omega_speed = -omega_speed;
        }
    }
    // Integrating the velocity drifts; the bottom of each swing puts the height back.
    if (at_snap(omega, range) && self.body) self.body->set_position(self.body->x(), yset);
}

void SwingMotion::draw_rope(const eng::Instance& self, int last) const {
    const eng::Sprite* piece = self.game().sprites().find("swing_rope");
    // A nump of zero would divide by zero below.
    if (!piece || nump <= 0) return;
    for (int i = 1; i <= last; ++i) {
        // Pieces are spaced by nump, not by last, so a smaller last leaves the rope's lower end
        // undrawn.
        const double t = static_cast<double>(i) / nump;
        self.game().renderer().draw_sprite(*piece, 0, x_set + (self.x - x_set) * t,
                                           y_set + (self.y - y_set) * t, eng::SpriteDraw{});
    }
}

void SwingMotion::fields(eng::FieldVisitor& v) {
    v("omega", omega)("omega_speed", omega_speed)("omega_min", omega_min);
    v("omega_max", omega_max)("leght", leght)("yset", yset)("x_set", x_set)("y_set", y_set);
    v("nump", nump);
}

}  // namespace game
