#pragma once
#include "engine/core/registry.h"

namespace game {

/** The character booth; after menu_help. */
void register_booth(eng::Registry& r);

}  // namespace game
