#pragma once
#include "engine/core/registry.h"

namespace game {

/** The spiked heads, the nup with its knocked-out form, and the spiked-head ambushes. */
void register_heads(eng::Registry& r);

}  // namespace game
