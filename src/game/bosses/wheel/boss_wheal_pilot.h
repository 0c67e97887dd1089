#pragma once
#include "engine/core/instance.h"

/** The wheel's pilot, thrown out and up at a wall hit; gone after 100 frames. */
class boss_wheal_pilot final : public eng::Instance {
public:
    enum Alarm : int { gone = 0 };
    /** At creation: tossed up, its time set. */
    void on_create() override;
    /** Each step: the pause freeze. */
    void on_step() override;
    void on_alarm(int n) override;
    /** Called in the room draw pass: white while the boss flashes. */
    void on_draw() override;
};
