#pragma once
#include <array>
#include <optional>

#include "game/startup/save_keys.h"

namespace game::shop {

/** What one look costs in the shop. */
inline constexpr double look_price = 500;
/** What a coin video watched to the end pays. */
inline constexpr double video_reward = 50;

/** A look the shop sells: owned once its key exists, and the event its purchase sends. */
struct LookForSale {
    int look;
    save_key key;
    const char* event;
};

/** The looks that are not owned from the start; every other look is. */
inline constexpr std::array looks_for_sale{
    LookForSale{2, save_key::C2, "buy_char_C2"},
    LookForSale{3, save_key::C3, "buy_char_C3"},
    LookForSale{4, save_key::C4, "buy_char_C4"},
};

/** The sale of a look, or nothing for a look owned from the start. */
inline std::optional<LookForSale> for_sale(int look) {
    for (const LookForSale& s : looks_for_sale)
        if (s.look == look) return s;
    return std::nullopt;
}

}  // namespace game::shop
