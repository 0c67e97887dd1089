#pragma once
#include "engine/core/registry.h"
#include "game/level/trap_spine.h"

/**
 * A spiked square turning a quarter at a time around a solid core of block tiles,
 * resting at each quarter. One class for every size, start and sense of turn.
 * Its angle is image_angle, so the drawing and the hurting shape follow it.
 */
class trap_square final : public trap_spine {
public:
    struct Params {
        double start_angle = 0;
        double turn = 10;       // degrees per step; negative turns clockwise
        bool big_core = false;  // a 32 x 32 core of four tiles, else one 16 x 16 tile
    };
    /** active holds one of these. */
    enum Turning : int { resting = 0, turning = 1 };
    static constexpr int rest_alarm = 0;

    /** At creation: its start angle, turning, and its core tiles one depth in front. */
    void on_create() override;
    /** Each step: the pause freeze, then a turn while turning. */
    void on_step() override;
    /** The rest is over; the next turn is made in this same frame's step. */
    void on_alarm(int n) override;
    void fields(eng::FieldVisitor& v) override;

    int time = 80;  // rest at each quarter, in frames

private:
    const Params& params() const { return kind().variant<Params>(); }
};
