#pragma once

#include <cstddef>

namespace sensor_grid {

// Writes a number from `first` on and returns the end of its text, at most max_real_chars.
using NumberWriter = char* (*)(char* first, float value);

// Enough room for any real number written by format_real with a precision up to 17.
inline constexpr std::size_t max_real_chars = 24;

// Writes `value`, widened to double, as the standard stream output writes it in the default
// notation with `precision` significant digits (printf's %.*g), starting at `first`, which
// must have max_real_chars of room. Returns the end of the text; no terminating zero.
char* format_real(char* first, float value, int precision);

// Writes the shortest text that reads back as the same single-precision value (no more than
// max_real_chars), as std::to_chars does.
char* format_shortest(char* first, float value);

}  // namespace sensor_grid
