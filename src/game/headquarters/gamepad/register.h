#pragma once
#include "engine/core/registry.h"

namespace game {

/** The gamepad menu, the device list and the six capture screens; after menu_help. */
void register_gamepad(eng::Registry& r);

}  // namespace game
