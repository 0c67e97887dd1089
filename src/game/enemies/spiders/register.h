#pragma once
#include "engine/core/registry.h"

namespace game {

/** The spiders: walking, on the ceiling, knocked out, and what a dead one leaves. */
void register_spiders(eng::Registry& r);

}  // namespace game
