#pragma once
#include "engine/core/game.h"

namespace game {

/**
 * A ground body over the owner's sprite box: kinematic for platforms that set their
 * own velocity every step (nothing that stands on them can push them off their path),
 * static for ground that never moves.
 */
eng::Body* platform_body(eng::Instance& owner, eng::BodyType type);

/** A box as whole pixel rows and columns, every edge inclusive, as the markers are met. */
struct PixelEdges {
    double l, t, r, b;
};
PixelEdges pixel_edges(const eng::Instance& inst);

}  // namespace game
