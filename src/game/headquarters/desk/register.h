#pragma once
#include "engine/core/registry.h"

namespace game {

/** The help desk, its sub-dialogs and the base's props. */
void register_desk(eng::Registry& r);

}  // namespace game
