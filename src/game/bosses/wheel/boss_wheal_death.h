#pragma once
#include "game/bosses/framework/boss_death.h"

/** The wheel's end: it blinks and puffs for 150 frames, then lies as a wreck. */
class boss_wheal_death final : public boss_death {
public:
    static constexpr int wreck_frame = 1;
    /** At creation: the whole wheel's picture, then the shared sequence. */
    void on_create() override;

protected:
    const Sequence& sequence() const override;
    void end_actions() override;
};
