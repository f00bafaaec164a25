#pragma once

#include <cstddef>

namespace sensor_grid {

// Writes a number from `first` on and returns the end of its text, at most max_real_chars.
using NumberWriter = char* (*)(char* first, float value);

// Enough room for any real number written by format_real with a precision up to 17.
inline constexpr std::size_t max_real_chars = 24;

// Significant digits of every real number in a grid report, and of the stream from then on.
inline constexpr int report_precision = 4;

// Writes `value`, widened to double, as the standard stream output writes it in the default
// notation with `precision` significant digits (printf's %.*g), starting at `first`, which
// must have max_real_chars of room. Returns the end of the text; no terminating zero.
char* format_real(char* first, float value, int precision);

// format_real with the report's 4 significant digits.
char* format_report_number(char* first, float value);

// Writes the shortest text that reads back as the same single-precision value (no more than
// max_real_chars), as std::to_chars does.
char* format_shortest(char* first, float value);

// A real number as the standard stream writes it at `precision` significant digits.
struct RealNumber {
  float value;
  int precision;
};

// A real number as a grid report writes it.
constexpr RealNumber report_number(float value) { return {value, report_precision}; }

// Writes `value` with `precision` significant digits like format_real, but rounded up: the
// text is never below the value. For figures that promise a bound.
char* format_real_up(char* first, float value, int precision);

// A real number in the shortest text that reads back as the same single-precision value.
struct Shortest {
  float value;
};

// Writes `value`, a figure worked out in double precision such as an area, as `write` writes it
// in single precision; where single precision cannot hold it, the shortest text that reads back
// as the same double instead. Returns the end of the text, at most max_real_chars.
char* format_wide(char* first, double value, NumberWriter write);

// A figure worked out in double precision, as format_wide writes it with `write`.
struct WideNumber {
  double value;
  NumberWriter write;
};

// Single precision rounded up: the smallest float not below `value`.
float round_up_to_float(double value);

// The value that a reader of the program's shortest text for `value` gets in double precision.
double as_written(float value);

}  // namespace sensor_grid
