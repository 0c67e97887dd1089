#pragma once
#include "engine/core/registry.h"

namespace game {

/** The headquarters rack's nine guns and its two stands; after menu_help. */
void register_rack(eng::Registry& r);

}  // namespace game
