#pragma once
#include "engine/core/instance.h"

/**
 * A sign that plays its animation once, rests on its first frame for a while
 * and plays again. Without adverts it shows the maker's name instead.
 */
class object277 final : public eng::Instance {
public:
    /** At creation: the picture for the advert setting, playing at once. */
    void on_create() override;
    /** Alarm 0, when the rest is over: plays again. */
    void on_alarm(int n) override;
    /** Each time the animation has played through: rests on frame 0. */
    void on_animation_end() override;
};
