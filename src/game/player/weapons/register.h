#pragma once
#include "engine/core/registry.h"

namespace game {

/** The player's bomb and its blast, and every muzzle flash, bullet and impact of the guns. */
void register_weapons(eng::Registry& r);

}  // namespace game
