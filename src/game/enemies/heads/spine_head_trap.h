#pragma once
#include "engine/core/instance.h"
#include "engine/core/registry.h"

/**
 * A spiked-head ambush: hidden until the soldier comes near, then it shows itself,
 * and 30 steps later a spiked head leaps out while it bursts and is gone. It fires
 * once. The ambushes differ only in where the soldier sets them off.
 */
class spine_head_trap final : public eng::Instance {
public:
    /** The trigger: columns from x + left to x + right, the 48 rows above y. */
    struct Params {
        double left = 0, right = 0;
    };
    enum Alarm : int { release = 0 };
    static constexpr int release_steps = 30;

    /** At creation: hidden, one depth in front. */
    void on_create() override;
    /** Each step: the trigger, then the pause freeze. */
    void on_step() override;
    /** Alarm release: the head leaps out and the burst starts. */
    void on_alarm(int n) override;
    /** The burst has played: gone. */
    void on_animation_end() override;
    const Params& trigger() const { return kind().variant<Params>(); }
};
