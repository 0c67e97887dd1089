#pragma once
#include "engine/core/instance.h"
#include "engine/core/registry.h"

/**
 * A ufo spawner: when the soldier reaches its line, half a view away, it sends a
 * cruising ufo from where it stands toward him and is gone. The two spawners differ
 * only in the side of their line.
 */
class obj_ufo_trap final : public eng::Instance {
public:
    struct Params {
        double side = -1;  // where the line stands (-1 left of it), and where the ufo flies
    };
    /** The line runs this far down from its y. */
    static constexpr double line_length = 160;

    /** At creation: hidden. */
    void on_create() override;
    /** Each step: the soldier on its line sends the ufo. */
    void on_step() override;
    const Params& params() const { return kind().variant<Params>(); }
    /** The line's x. */
    double line_x() const;
};
