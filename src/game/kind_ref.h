#pragma once
#include "engine/core/registry.h"

namespace game {

/** A kind chosen by its class in a table of rules; null for none. */
using KindRef = const eng::KindInfo& (*)(const eng::Registry&);

template <class T>
const eng::KindInfo& kind_of(const eng::Registry& r) {
    return r.of<T>();
}

}  // namespace game
