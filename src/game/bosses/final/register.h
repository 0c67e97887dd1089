#pragma once
#include "engine/core/registry.h"

namespace game {

/** The last boss: its controller, forms, shots, end and debris. */
void register_final_boss(eng::Registry& r);

}  // namespace game
