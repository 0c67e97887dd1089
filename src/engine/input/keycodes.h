/*
 * Gives names to the integer codes that input events, bindings and virtual keys share. Digits,
 * letters, numpad and function keys form unbroken runs, so a code can be computed from the first
 * of its run.
 */
#pragma once

namespace eng::key {
// The game's key codes (the numbers its bindings and touch keys store).
inline constexpr int backspace = 8, tab = 9, enter = 13, shift = 16, control = 17, alt = 18;
inline constexpr int pause = 19, escape = 27, space = 32, page_up = 33, page_down = 34;
inline constexpr int end = 35, home = 36, left = 37, up = 38, right = 39, down = 40;
inline constexpr int print_screen = 44, insert = 45, delete_key = 46;
inline constexpr int left_system = 91;  // the left system key beside the space bar

// The same values as the ASCII digits: digit0 + 7 is 55, digit7.
inline constexpr int digit0 = 48;  // 48..57
inline constexpr int digit1 = 49, digit2 = 50, digit3 = 51, digit4 = 52, digit5 = 53;
inline constexpr int digit6 = 54, digit7 = 55, digit8 = 56, digit9 = 57;

// The same values as the ASCII capitals, so 'C' is 67, the code c.
inline constexpr int letter_a = 65;  // 65..90
inline constexpr int a = 65, b = 66, c = 67, d = 68, e = 69, f = 70, g = 71, h = 72, i = 73;
inline constexpr int j = 74, k = 75, l = 76, m = 77, n = 78, o = 79, p = 80, q = 81, r = 82;
inline constexpr int s = 83, t = 84, u = 85, v = 86, w = 87, x = 88, y = 89, z = 90;

inline constexpr int numpad0 = 96;  // 96..105
inline constexpr int numpad1 = 97, numpad2 = 98, numpad3 = 99, numpad4 = 100, numpad5 = 101;
inline constexpr int numpad6 = 102, numpad7 = 103, numpad8 = 104, numpad9 = 105;

inline constexpr int f1 = 112;  // 112..123
inline constexpr int f2 = 113, f3 = 114, f4 = 115, f5 = 116, f6 = 117, f7 = 118, f8 = 119;
inline constexpr int f9 = 120, f10 = 121, f11 = 122, f12 = 123;

// Input subtracts pad_first to get a bit number, so the range must stay within its 16-bit button
// sets.
inline constexpr int pad_first = 32769, pad_last = 32784;  // game controller buttons
inline constexpr int pad_face1 = 32769, pad_face2 = 32770, pad_face3 = 32771, pad_face4 = 32772;
inline constexpr int pad_start = 32778, pad_left = 32783, pad_right = 32784;

// Sizes Input's key bitsets, so it must stay above pad_last; codes from 32800 up are ignored.
inline constexpr int count = 32800;  // codes below this are tracked
}  // namespace eng::key
