#pragma once
#include "engine/core/registry.h"

namespace game {

/** The headquarters dialogs: the family root first, then its members. */
void register_headquarters(eng::Registry& r);

}  // namespace game
