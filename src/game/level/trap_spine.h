#pragma once
#include "engine/core/instance.h"

/**
 * The hazard family. Touching a member's exact shape hurts the player and kills
 * enemies; shots read is_boss and active. Members define their own creation.
 */
class trap_spine : public eng::Instance {
public:
    /** At creation: a placed root swaps itself for a trap_spine1. */
    void on_create() override;
    /** Each step: the pause freeze, shared by members without a step of their own. */
    void on_step() override;
    void fields(eng::FieldVisitor& v) override;

    int is_boss = 0;  // 0 hazard, 1 boss part, -99 walking cart
    int active = 0;   // boss parts: 1 while shots lower the boss's hit points

protected:
    /** Deactivates this instance while the world is frozen; true when it did. */
    bool pause_freeze();
};

/** Static spike strip, drawn one depth behind where it was placed. */
class trap_spine1 final : public trap_spine {
public:
    /** At creation: one depth further back. */
    void on_create() override;
};

/** Static spikes drawn one depth further back. */
class trap_spine11 final : public trap_spine {
public:
    /** At creation: one depth further back. */
    void on_create() override;
};

/** Static spikes drawn one depth in front; the four guns' bullets fly through it. */
class trap_spine12 final : public trap_spine {
public:
    /** At creation: one depth in front. */
    void on_create() override;
};

/** A spiked solid tile: hurts by its spike shape and stands on a block of its own. */
class trap_spine2 final : public trap_spine {
public:
    /** At creation: takes its spike shape and puts a block under itself. */
    void on_create() override;
    /** Draws the spiked tile picture in place of its shape sprite. */
    void on_draw() override;
};
