#pragma once
#include "game/level/trap_spine.h"

/**
 * What every pop-out cross shares: it rests on frame 0 with its spikes in, or plays
 * its sheet once through (spikes out and back) and is told what to do at the end.
 */
class cross_base : public trap_spine {
public:
    /** Starts the pop at the given frames per step; one already playing plays on. */
    void play(double frames_per_step);
    bool playing() const { return image_speed != 0; }

protected:
    /** Spikes in: frame 0, still. */
    void rest();
};

/** One of the first group of crosses in turns: pops at creation, then wakes the delayed group. */
class trap_cross final : public cross_base {
public:
    /** At creation: starts popping. */
    void on_create() override;
    /** Called when the pop has played through: rests and starts every delayed cross. */
    void on_animation_end() override;
};

/** The second group: starts by itself after a while, then wakes the first group. */
class trap_cross_delay_100 final : public cross_base {
public:
    static constexpr int start_alarm = 0;
    static constexpr int start_delay = 200;
    /** At creation: rests and counts down to its own start. */
    void on_create() override;
    /** Its own start, whatever the other group is doing. */
    void on_alarm(int n) override;
    /** Called when the pop has played through: rests and starts every cross of the first group. */
    void on_animation_end() override;
};

/**
 * A cross of a row of tiles 16 px apart: a wave of pops runs along the row from left
 * to right and starts again at the first cross, the row's master.
 */
class trap_cross_line final : public cross_base {
public:
    static constexpr double wave_speed = 2;  // frames per step
    /** At creation: rests; where it stands in its row is looked up in its first step. */
    void on_create() override;
    /** Each step: the pause freeze; the first one finds its place in the row. */
    void on_step() override;
    /** Called when the pop has played through: hands the wave on to the right. */
    void on_animation_end() override;
    void fields(eng::FieldVisitor& v) override;

    eng::Handle
        master;  // the first cross of the row; none for the others until the wave reaches them

private:
    /** The cross of this row whose resting shape covers the point dx right of the origin. */
    trap_cross_line* neighbour(double dx) const;
    // Looked up once the whole room exists, so the order crosses were placed in does not matter.
    bool placed_in_row = false;
};
