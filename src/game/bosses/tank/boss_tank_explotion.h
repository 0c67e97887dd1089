#pragma once
#include <string>

#include "game/bosses/framework/boss_death.h"

/** The tank's end: it blinks and puffs for 150 frames, then lies as a wreck in pieces. */
class boss_tank_explotion final : public boss_death {
public:
    /** At creation: the whole tank's picture, then the shared sequence. */
    void on_create() override;

protected:
    const Sequence& sequence() const override;
    void end_actions() override;
};

/** A piece of the tank's wreck: it shows its picture where it was left. */
class tank_wreck_piece : public eng::Instance {
public:
    struct Params {
        std::string sprite;
        int depth_from_wreck = 0;  // its depth against the wreck's
        bool body = false;         // a body that settles on the ground
        bool still = false;        // frame 0, never animated
    };
    /** At creation: its picture, and its body for the piece that has one. */
    void on_create() override;
    /** Each step: the pause freeze. */
    void on_step() override;
    const Params& params() const { return kind().variant<Params>(); }
};
