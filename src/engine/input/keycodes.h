#pragma once

namespace eng::key {
// The game's key codes (the numbers its bindings and touch keys store).
inline constexpr int backspace = 8, tab = 9, enter = 13, shift = 16, control = 17, alt = 18;
inline constexpr int escape = 27, space = 32, left = 37, up = 38, right = 39, down = 40;
inline constexpr int digit0 = 48;   // 48..57
inline constexpr int letter_a = 65;  // 65..90
inline constexpr int numpad0 = 96;  // 96..105
inline constexpr int f1 = 112;       // 112..123
inline constexpr int pad_first = 32769, pad_last = 32784;  // game controller buttons
inline constexpr int count = 32800;  // codes below this are tracked
}  // namespace eng::key
