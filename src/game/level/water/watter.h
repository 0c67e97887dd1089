#pragma once
#include "engine/core/instance.h"

/**
 * One 16 px column of water. Its origin is the water line; its box reaches down
 * into the pool so anything whose origin falls in is caught by the splash rule.
 */
class watter : public eng::Instance {
public:
    /** At creation: the slow surface animation, one depth in front of where it was placed. */
    void on_create() override;
    /** In the room draw pass: the body of the water only. */
    void on_draw() override;
    /** In the draw-end pass: the animated surface over everything drawn before. */
    void on_draw_end() override;
};
