#pragma once
#include "engine/core/registry.h"

namespace game {

/** The exit capsule a beaten building leaves. */
void register_capsule(eng::Registry& r);

}  // namespace game
