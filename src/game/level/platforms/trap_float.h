#pragma once
#include "game/level/block.h"

/**
 * A raft that bobs in place, 2 px under its rest height and back. It is ground the
 * player can stand on and ride; the respawn treats it as ground that stands still.
 */
class trap_float final : public block {
public:
    /** At creation: its rest height and a kinematic body. */
    void on_create() override;
    /** Each step: the turn at either end of the bob, the velocity, then the pause freeze. */
    void on_step() override;
    void fields(eng::FieldVisitor& v) override;

    double yset = 0;     // rest height: the body's y at creation
    double speed = 0.1;  // signed, px per step, down first
};
