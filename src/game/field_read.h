#pragma once
#include <string>

#include "engine/core/instance.h"

namespace game {

/** A number field of any kind by its name (def when the kind has none). */
double number_field(eng::Instance& inst, const std::string& name, double def);
/**
 * Writes a number field of any kind by its name; false when the kind has no such
 * field. For kinds of other folders that only share a field name (hp, hit, ...).
 */
bool set_number_field(eng::Instance& inst, const std::string& name, double value);

}  // namespace game
