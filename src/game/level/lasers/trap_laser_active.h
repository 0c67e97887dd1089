#pragma once
#include "engine/core/game.h"

/**
 * The mover that opens laser walls: a body gliding at a fixed speed through the
 * walls, back to where it started whenever it reaches a turn marker. The one that
 * glides left is a row of the same kind, so walls open for both.
 */
class trap_laser_active : public eng::Instance {
public:
    struct Params {
        double speed = 1;  // px per step, signed
    };

    /** At creation: its body, and the start it jumps back to. */
    void on_create() override;
    /** Each step: the freeze, the glide, the jump back at a marker, leaving the room. */
    void on_step() override;
    void fields(eng::FieldVisitor& v) override;

    double xset = 0, yset = 0;
};
