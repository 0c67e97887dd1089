#pragma once
#include "engine/core/registry.h"

namespace game {

/** The enemies' shared shots and the flying enemies' death burst. */
void register_shots(eng::Registry& r);

}  // namespace game
