#pragma once
#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>
#include <utility>

namespace eng {

/**
 * v as an integer of type To (a fraction is dropped), or fallback when v is NaN, infinite
 * or outside To's range. Numbers from files and saves go through here: a plain cast of an
 * out-of-range double is undefined and wraps in practice.
 */
template <std::integral To, class From>
requires std::is_arithmetic_v<From>
constexpr To checked_cast(From v, std::type_identity_t<To> fallback) {
    if constexpr (std::is_floating_point_v<From>) {
        // Both bounds are powers of two, so they are exact in any floating type; a NaN
        // fails both comparisons.
        constexpr auto lo = static_cast<From>(std::numeric_limits<To>::min());
        constexpr auto hi_excl = static_cast<From>(std::numeric_limits<To>::max() / 2 + 1) * 2;
        if (!(v >= lo && v < hi_excl)) return fallback;
        return static_cast<To>(v);
    } else {
        return std::in_range<To>(v) ? static_cast<To>(v) : fallback;
    }
}

}  // namespace eng
