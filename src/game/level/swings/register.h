#pragma once
#include "engine/core/registry.h"

namespace game {

/** Pivots, swinging platforms with their attachments and spiked balls on ropes. */
void register_swings(eng::Registry& r);

}  // namespace game
