#include "number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace sensor_grid {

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

char* format_shortest(char* first, float value) {
  return std::to_chars(first, first + max_real_chars, value).ptr;
}

}  // namespace sensor_grid
