#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/registry.h"
#include "game/kinds_to_come.h"

namespace game {

/**
 * What is wrong with the kind names the code holds as text: a name that is neither
 * registered nor to come, and a to-come name that has been registered. Empty when sound.
 */
std::vector<std::string> kind_name_problems(const eng::Registry& r,
                                            std::span<const std::string_view> names_in_code,
                                            std::span<const to_come::Kind> still_to_come);

/**
 * The kind names the game's own code holds as text (not those from rooms): the boot
 * kinds, the guns' muzzles, and the bullets and impacts the weapon rows name.
 */
std::vector<std::string_view> kind_names_in_code(const eng::Registry& r);

/** Throws std::logic_error listing every problem of the game's own names. */
void check_kind_names(const eng::Registry& r);

}  // namespace game
