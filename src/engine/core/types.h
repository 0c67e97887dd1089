#pragma once
#include <cstdint>
#include <limits>

namespace eng {

/** A reference to an instance that resolves to nothing once the instance is gone. */
struct Handle {
    uint32_t index = std::numeric_limits<uint32_t>::max();
    uint32_t generation = 0;
    bool is_null() const { return index == std::numeric_limits<uint32_t>::max(); }
    explicit operator bool() const { return !is_null(); }
    friend bool operator==(const Handle&, const Handle&) = default;
};

struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(const Color&, const Color&) = default;
};

namespace colors {
inline constexpr Color white{255, 255, 255, 255};
inline constexpr Color black{0, 0, 0, 255};
inline constexpr Color yellow{255, 255, 0, 255};
inline constexpr Color red{255, 0, 0, 255};
inline constexpr Color gray{128, 128, 128, 255};
}  // namespace colors

/**
 * Axis-aligned box in room pixels, half-open: a point p is inside when
 * left <= p.x < right and top <= p.y < bottom.
 */
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(double x, double y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
};

/** The camera: the room rectangle the view shows. */
struct View {
    double x = 0, y = 0;
    int width = 288, height = 160;
};

}  // namespace eng
