#pragma once
#include "engine/core/instance.h"

/**
 * The bullet of the wall gun and the ground cannon: 3 px a step to the left until it
 * meets ground or the soldier, where it bursts. A burst on the soldier costs him a
 * heart, as every boss shot does.
 */
class boss_bullet21 final : public eng::Instance {
public:
    static constexpr double speed = 3;
    static constexpr double spare_left = 2;  // its box is this much narrower on the left

    /** At creation: its body. */
    void on_create() override;
    /** Each step: the freeze, the room, ground, the soldier, its speed. */
    void on_step() override;
};

/**
 * A roof cannon's shell: rising out of the cannon (speed < 0) or falling on the arena
 * (speed > 0). Its bottom edge meeting ground or the soldier bursts it into an enemy
 * blast; a rising shell flies clear of the roof it starts in.
 */
class boss_building_object175 final : public eng::Instance {
public:
    /** At creation: its body, no speed yet (the cannon gives it). */
    void on_create() override;
    /** Each step: the freeze, the room, the burst, its speed. */
    void on_step() override;
    void fields(eng::FieldVisitor& v) override;

    double speed = 0;
    int clear = 0;  // 1 once it has met no ground: from then on ground bursts it
};
