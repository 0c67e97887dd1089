#pragma once
#include "engine/core/registry.h"

namespace game {

/** The upgrade room's carousel, preview, description, header, buttons and panel. */
void register_upgrade(eng::Registry& r);

}  // namespace game
