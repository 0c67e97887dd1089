/*
 * Finds kind names written as text that the registry does not know, and reports them together
 * instead of one at a time. kind_names_in_code() gathers the names, kind_name_problems() compares
 * them with the registry and the to-come list, and check_kind_names() throws if anything is left.
 * It has to run after registration, since a kind not yet added counts as a problem.
 */
#include "game/kind_check.h"

#include <stdexcept>

#include "game/game_setup.h"
#include "game/headquarters/rack/rack_prices.h"
#include "game/player/char_.h"
#include "game/player/weapons/bullets.h"
#include "game/player/weapons/muzzles.h"

namespace game {

std::vector<std::string> kind_name_problems(const eng::Registry& r,
                                            std::span<const std::string_view> names_in_code,
                                            std::span<const to_come::Kind> still_to_come) {
    std::vector<std::string> problems;
    // With an empty list, as to_come::all is now, this is false for every name and registration
    // alone decides.
    auto to_come = [&](std::string_view name) {
        for (const to_come::Kind& k : still_to_come)
            if (k.name == name) return true;
        return false;
    };
    for (std::string_view name : names_in_code)
        if (!r.find(std::string(name)) && !to_come(name))
            problems.push_back("kind " + std::string(name) + " is used but not registered");
    for (const to_come::Kind& k : still_to_come)
        if (r.find(std::string(k.name)))
            problems.push_back("kind " + std::string(k.name) +
                               " is registered now: look it up by its type and take it off the "
                               "to-come list");
    return problems;
}

// The views own no text, so their sources must outlive the list. Names may repeat, and a missing
// one is then reported once for each time it occurs.
std::vector<std::string_view> kind_names_in_code(const eng::Registry& r) {
    std::vector<std::string_view> names(boot_kinds().begin(), boot_kinds().end());
    for (int gun = 1; gun <= 4; ++gun) names.push_back(char_::muzzle_of(gun));
    for (const rack::Gun& g : rack::guns) names.push_back(g.muzzle);
    for (const auto& k : r.kinds()) {
        // Given a pointer, any_cast returns null for another type instead of throwing, so kinds
        // with other parameters are passed over.
        if (const auto* m = std::any_cast<gun_muzzle::Params>(&k->params))
            names.push_back(m->bullet);
        if (const auto* b = std::any_cast<BulletTraits>(&k->params)) names.push_back(b->impact);
    }
    return names;
}

void check_kind_names(const eng::Registry& r) {
    auto names = kind_names_in_code(r);
    auto problems = kind_name_problems(r, names, to_come::all);
    if (problems.empty()) return;
    std::string text = "kind names:";
    for (const std::string& p : problems) text += "\n  " + p;
    throw std::logic_error(text);
}

}  // namespace game
