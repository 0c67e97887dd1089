#pragma once
#include "game/level/trap_spine.h"

/** A spiked gear sliding along a floor or ceiling, turning back at stop markers. */
class trap_gear final : public trap_spine {
public:
    struct Params {
        double speed = 1;  // px per step, signed
    };
    /** At creation: far back in the scenery, moving its way. */
    void on_create() override;
    /** Each step: the pause freeze, the markers, then one move. */
    void on_step() override;
    void fields(eng::FieldVisitor& v) override;

    double speed = 0;
};
