#pragma once
#include <string>

#include "engine/core/instance.h"

namespace game {

/** A number field of any kind by its name (def when the kind has none). */
double number_field(eng::Instance& inst, const std::string& name, double def);

}  // namespace game
