#pragma once
#include "engine/core/registry.h"

namespace game {

/**
 * The level-end teleporter's kinds. The booth joins the dialog family, so this runs
 * after the family root menu_help is registered.
 */
void register_teleporter(eng::Registry& r);

}  // namespace game
