#include "core/room_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/decimal.h"
#include "core/exact_integer.h"
#include "core/numbers.h"

namespace sensor_grid {
namespace {

using boost::multiprecision::cpp_int;
__extension__ using int128 = __int128;
__extension__ using uint128 = unsigned __int128;

// Past these a decimal keeps the rounding of its value, not every digit (decimal_less).
constexpr long most_digits = 800;
constexpr long least_magnitude = -400;

// The whole number `value` exactly.
cpp_int whole(double value) {
  const cpp_int scaled = scaled_to_integer(std::abs(value)) >> 1130;
  return value < 0 ? cpp_int(-scaled) : scaled;
}

// Writes `magnitude` / 10^scale in plain notation, with its sign.
char* write_scaled(char* first, bool negative, const std::string& magnitude, long scale) {
  std::string digits = magnitude;
  if (static_cast<long>(digits.size()) <= scale) {
    digits.insert(0, static_cast<std::size_t>(scale) + 1 - digits.size(), '0');
  }
  if (negative && digits.find_first_not_of('0') != std::string::npos) *first++ = '-';
  const std::size_t point = digits.size() - static_cast<std::size_t>(scale);
  std::memcpy(first, digits.data(), point);
  first += point;
  if (scale > 0) {
    *first++ = '.';
    std::memcpy(first, digits.data() + point, static_cast<std::size_t>(scale));
    first += scale;
  }
  return first;
}

std::string decimal_digits(uint128 value) {
  std::string digits;
  do {
    digits.push_back(static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value != 0);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

}  // namespace

double frame_origin(double least) { return std::isfinite(least) ? std::floor(least) : 0.0; }

std::string decimal_less(std::string_view text, double origin) {
  Decimal decimal;
  if (!parse_decimal(text, decimal)) return {};
  if (origin == 0.0) return std::string(text);
  if (decimal.digits.empty()) decimal.exponent = 0;
  if (static_cast<long>(decimal.digits.size()) > most_digits) {
    const bool rest = decimal.digits.find_first_not_of('0', most_digits) != std::string::npos;
    decimal.exponent += static_cast<long>(decimal.digits.size()) - most_digits - 1;
    decimal.digits.resize(most_digits);
    decimal.digits.push_back(rest ? '1' : '0');
  }
  if (!decimal.digits.empty() &&
      static_cast<long>(decimal.digits.size()) + decimal.exponent < least_magnitude) {
    decimal.digits = "1";
    decimal.exponent = least_magnitude - 50;
  }
  cpp_int value = decimal.digits.empty() ? cpp_int(0) : cpp_int(decimal.digits);
  if (decimal.negative) value = -value;
  long exponent = decimal.exponent;
  if (exponent >= 0) {
    value *= power_of_ten(exponent);
    exponent = 0;
  }
  value -= whole(origin) * power_of_ten(-exponent);
  return value.str() + "e" + std::to_string(exponent);
}

char* format_placed(char* first, float local, double origin) {
  if (origin == 0.0 || !std::isfinite(local)) return format_shortest(first, local);
  char text[max_real_chars];
  const char* const end = format_shortest(text, local);
  Decimal decimal;
  parse_decimal({text, static_cast<std::size_t>(end - text)}, decimal);
  if (decimal.digits.empty()) decimal.exponent = 0;
  const long scale = std::max(0L, -decimal.exponent);
  if (decimal.digits.size() <= 9 && decimal.exponent >= -18 && decimal.exponent <= 9 &&
      std::abs(origin) <= 1e18) {
    // The common case, in 128-bit integers: under 10^18 each, under 10^37 in all.
    int128 value = decimal.digits.empty() ? 0 : std::stoll(decimal.digits);
    for (long k = 0; k < decimal.exponent; ++k) value *= 10;
    if (decimal.negative) value = -value;
    int128 shift = static_cast<std::int64_t>(origin);
    for (long k = 0; k < scale; ++k) shift *= 10;
    const int128 sum = value + shift;
    const auto magnitude = static_cast<uint128>(sum < 0 ? -sum : sum);
    return write_scaled(first, sum < 0, decimal_digits(magnitude), scale);
  }
  cpp_int value = decimal.digits.empty() ? cpp_int(0) : cpp_int(decimal.digits);
  if (decimal.exponent > 0) value *= power_of_ten(decimal.exponent);
  if (decimal.negative) value = -value;
  value += whole(origin) * power_of_ten(scale);
  const bool negative = value < 0;
  if (negative) value = -value;
  return write_scaled(first, negative, value.str(), scale);
}

}  // namespace sensor_grid
