#pragma once
#include "engine/core/instance.h"

/**
 * Solid ground: a 16 x 16 static body with its origin at the top-left corner,
 * showing frame image_index of the tile sheet. Every test for ground is a test
 * against this kind, so moving platforms, lids and room-edge walls derive from it.
 */
class block : public eng::Instance {
public:
    /** At creation: takes the tile sheet (unless a member chose a sprite) and its body. */
    void on_create() override;
    /** Rebuilds the body to the current scale, for traps that stretch a tile after making it. */
    void fit_body();

protected:
    /** The body a plain tile has: a 16 x 16 box from the origin, times the scale. */
    void make_tile_body();
};

/**
 * Room-edge wall created by the player at each side of the room. Works only as
 * ground; its shape is a tall column so the player cannot leave sideways.
 */
class block_cant_go final : public block {
public:
    /** At creation: the tall invisible column and a static body of the same size. */
    void on_create() override;
};

/** Invisible turn marker for platforms, gears, laser movers and the tutorial character. */
class trap_stop_block final : public eng::Instance {
public:
    /** At creation: takes its marker shape and hides. */
    void on_create() override;
};

/** Invisible barrier for flyers: jets and copters turn at it, ufos leave upward. */
class jet_stop_block final : public eng::Instance {
public:
    /** At creation: takes its marker shape and hides. */
    void on_create() override;
};
