#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/instance.h"
#include "engine/core/registry.h"

// Kinds the game already answers to but has not built yet. Code names such a kind only
// through these constants; the registry check refuses any of them once it is registered,
// so a kind that arrives is moved to typed lookups and leaves this list.
namespace game::to_come {

/** The name of a kind not built yet; only the constants below make one. */
struct Kind {
    std::string_view name;
};

// Empty now: every kind the code names is built.
inline constexpr std::array<Kind, 0> all{};

/** The kind once it is registered; null while it is still to come. */
inline const eng::KindInfo* find(const eng::Registry& r, Kind k) {
    return r.find(std::string(k.name));
}

/** Whether inst is exactly kind k (false while k is to come: no instance can be it). */
inline bool is_kind(const eng::Instance& inst, Kind k) {
    return inst.kind_name() == k.name;
}

}  // namespace game::to_come
