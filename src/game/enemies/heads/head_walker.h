#pragma once
#include "game/enemies/obj_dog.h"

namespace game {

/**
 * The simple walkers: they patrol, turn at walls and turn two pixels before a ledge,
 * and have no sight, no anger and no look-around. The kinds give their numbers.
 */
class HeadWalker : public obj_dog {
public:
    /** At creation: its body, its picture and its patrol. */
    void on_create() override;
    void on_animation_end() override {}

protected:
    struct Start {
        double hp;
        double speed;  // px per step; negative walks left
        const char* sprite;
        BodyShape body;
    };
    virtual Start start() const = 0;
    /** Walls, ledges two pixels early, velocity and facing. */
    void motion() override;
    /** No calm-down: they never get angry. */
    void alarm_rule(int /*n*/) override {}
};

/** How far beyond its box a simple walker looks for the ground ahead. */
inline constexpr double head_ledge_reach = 2;

}  // namespace game
