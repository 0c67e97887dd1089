#pragma once
#include "engine/core/game.h"

class trap_swing_center;

namespace game {

/** How a swinging kind moves: its numbers, one row per kind. */
struct SwingRange {
    double omega_speed = 1;  // degrees per step; the sign picks the first way
    double omega_min = 140;
    double omega_max = 220;
    bool full_turn = false;  // no bounds: turns round its pivot
    bool big = false;        // a big ball: its own picture and anchor, snaps only at 180
};

/** Deactivates a physics object, body first, while the world is frozen; true when it did. */
bool physics_pause_freeze(eng::Instance& self);

/** The nearest-made pivot on the line from the origin up to 128 px above it, or null. */
trap_swing_center* pivot_above(const eng::Instance& self);

/**
 * A body on a rope: it advances its own angle and sets its velocity from it, so it
 * swings about the pivot without a joint.
 */
class SwingMotion {
public:
    enum class State {
        unhung,    // made, its pivot not looked for yet
        swinging,  // hung from a pivot for the rest of the room
    };
    /** Hangs self (its body at its origin) from pivot. */
    void hang(const eng::Instance& self, const trap_swing_center& pivot, const SwingRange& range);
    /** One step: the angle, the bounds, the velocity and the rest-height snap. */
    void advance(eng::Instance& self, const SwingRange& range);
    /** The rope from the anchor to self, pieces 1 to last (of nump). */
    void draw_rope(const eng::Instance& self, int last) const;
    void fields(eng::FieldVisitor& v);

    State state = State::unhung;
    double omega = 180;  // degrees; 180 hangs straight down
    double omega_speed = 0;
    double omega_min = 0, omega_max = 360;
    double leght = 0;
    double yset = 0;
    double x_set = 0, y_set = 0;
    int nump = 0;
};

}  // namespace game
