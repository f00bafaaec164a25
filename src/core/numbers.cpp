#include "core/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "core/decimal.h"

namespace sensor_grid {
namespace {

// 10^k as the nearest double, read from its decimal as every platform reads it alike.
double power_of_ten(int k) {
  char text[16] = "1e";
  const auto end = std::to_chars(text + 2, text + sizeof text, k).ptr;
  double power = 0.0;
  std::from_chars(text, end, power);
  return power;
}

// The exponent of the leading digit of `value`, a positive finite double, in decimal:
// floor(log10(value)), exact where the logarithm of a value near a power of ten could round
// across it.
int decimal_exponent(double value) {
  int k = 0;
  while (k < 308 && power_of_ten(k + 1) <= value) ++k;
  while (k > -324 && power_of_ten(k) > value) --k;
  return k;
}

}  // namespace

char* format_real(char* first, float value, int precision) {
  const double wide = value;
  // std::to_chars matches %g to the digit, and is several times faster. Values that are not
  // finite, and the exponent form, whose digit count varies between C libraries, are left
  // to the C library itself.
  if (std::isfinite(wide)) {
    const auto [last, error] =
        std::to_chars(first, first + max_real_chars, wide, std::chars_format::general, precision);
    if (error == std::errc{} &&
        std::memchr(first, 'e', static_cast<std::size_t>(last - first)) == nullptr) {
      return last;
    }
  }
  char text[max_real_chars + 16];
  const int length = std::snprintf(text, sizeof text, "%.*g", precision, wide);
  const std::size_t size =
      length < 0 ? 0 : std::min(static_cast<std::size_t>(length), max_real_chars);
  std::memcpy(first, text, size);
  return first + size;
}

char* format_real_up(char* first, float value, int precision) {
  char* last = format_real(first, value, precision);
  double written = 0.0;
  if (!std::isfinite(value) || std::from_chars(first, last, written).ec != std::errc{} ||
      compare_decimal({first, static_cast<std::size_t>(last - first)}, value) >= 0) {
    return last;
  }
  // One unit up in the last written digit is the next decimal of that length.
  const double unit = power_of_ten(decimal_exponent(std::abs(written)) - (precision - 1));
  return format_real(first, static_cast<float>(written + unit), precision);
}

char* format_report_number(char* first, float value) {
  return format_real(first, value, report_precision);
}

char* format_shortest(char* first, float value) {
  // No float needs more than 15 characters, so the conversion cannot run out of room.
  const auto [last, error] = std::to_chars(first, first + max_real_chars, value);
  return error == std::errc{} ? last : first;
}

char* format_wide(char* first, double value, NumberWriter write) {
  const auto narrow = static_cast<float>(value);
  if (std::isfinite(narrow) || !std::isfinite(value)) return write(first, narrow);
  // No double needs more than 24 characters, so the conversion cannot run out of room.
  const auto [last, error] = std::to_chars(first, first + max_real_chars, value);
  return error == std::errc{} ? last : first;
}

float round_up_to_float(double value) {
  constexpr double largest = std::numeric_limits<float>::max();
  if (!(value <= largest)) {
    // Past the largest float, or not a number: converting would be undefined.
    return std::isnan(value) ? std::numeric_limits<float>::quiet_NaN()
                             : std::numeric_limits<float>::infinity();
  }
  if (value < -largest) {
    return std::numeric_limits<float>::lowest();
  }
  const auto rounded = static_cast<float>(value);
  if (static_cast<double>(rounded) < value) {
    return std::nextafter(rounded, std::numeric_limits<float>::infinity());
  }
  return rounded;
}

double as_written(float value) {
  char text[max_real_chars];
  const char* const end = format_shortest(text, value);
  double read = value;
  std::from_chars(text, end, read);
  return read;
}

}  // namespace sensor_grid
