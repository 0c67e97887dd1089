#pragma once
#include "engine/core/registry.h"
#include "game/level/block.h"

/**
 * Platforms the player rides between trap_stop_block markers. The kinds differ only
 * in their axis, first speed and when they start, one row each; they set their own
 * velocity every step, so their bodies are kinematic.
 */
class trap_move : public block {
public:
    enum class Axis { horizontal, vertical };
    enum class Start {
        at_once,
        on_stand,     // moves in the very step the player first stands on it
        after_stand,  // moves from the step after that one
    };
    struct Params {
        Axis axis = Axis::horizontal;
        double speed = 0.7;  // px per step at creation: right or down when positive
        Start start = Start::at_once;
    };

    /** At creation: its sprite, its first speed and a kinematic body. */
    void on_create() override;
    /** Each step: the pause freeze, the wait for the player, the turn at markers, the velocity. */
    void on_step() override;
    void fields(eng::FieldVisitor& v) override;

    double speed = 0;  // signed, px per step along its axis
    int active = 0;    // waiting kinds: 1 once the player has stood on it

protected:
    virtual const Params& params() const { return kind().variant<Params>(); }
    /** The boss platform's halt comes before the turn at its left marker. */
    virtual void before_left_turn(bool at_left_marker) { (void)at_left_marker; }

private:
    bool stood_on() const;
    void move_horizontally();
    void move_vertically();
};

/**
 * The final boss room's platform: waits like trap_move_x_active, and once the fight
 * sets stop it halts for good at its left marker.
 */
class trap_move_x_boss final : public trap_move {
public:
    void fields(eng::FieldVisitor& v) override;

    int stop = 0;  // 1: halt at the left marker

protected:
    const Params& params() const override;
    void before_left_turn(bool at_left_marker) override;
};
