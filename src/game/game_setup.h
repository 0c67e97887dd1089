#pragma once
#include "engine/core/game_hooks.h"

namespace game {

/** Room order: the indices the save store and the fades use. */
const std::vector<std::string>& room_order();

/** Kinds that do the run's start-up work (see GameHooks::boot_kinds). */
const std::vector<std::string>& boot_kinds();

/** Everything the engine needs to know about this game. */
eng::GameHooks hooks();

}  // namespace game
