#include "core/decimal.h"

#include <algorithm>
#include <boost/multiprecision/cpp_int.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "core/exact_integer.h"
#include "core/numbers.h"
#include "core/text.h"

namespace sensor_grid {
namespace {

using boost::multiprecision::cpp_int;

constexpr int unordered = 2;

}  // namespace

std::size_t decimal_length(std::string_view text) {
  std::size_t k = 0;
  const auto sign = [&text, &k] {
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
  };
  const auto digits = [&text, &k] {
    const std::size_t start = k;
    while (k < text.size() && is_ascii_digit(text[k])) ++k;
    return k - start;
  };
  sign();
  std::size_t mantissa = digits();
  if (k < text.size() && text[k] == '.') {
    ++k;
    mantissa += digits();
  }
  if (mantissa == 0) return 0;
  const std::size_t end = k;
  if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
    ++k;
    sign();
    if (digits() > 0) return k;
  }
  return end;
}

bool is_decimal(std::string_view text) {
  return !text.empty() && decimal_length(text) == text.size();
}

bool is_non_finite_word(std::string_view text) {
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  if (text.empty() || (text[0] != 'i' && text[0] != 'I' && text[0] != 'n' && text[0] != 'N')) {
    return false;
  }
  const std::string word = ascii_lower(text);
  return word == "inf" || word == "infinity" || word == "nan";
}

bool parse_decimal(std::string_view text, Decimal& decimal) {
  if (!is_decimal(text)) return false;
  std::size_t k = 0;
  if (text[k] == '+' || text[k] == '-') {
    decimal.negative = text[k] == '-';
    ++k;
  }
  for (bool point = false; k < text.size() && text[k] != 'e' && text[k] != 'E'; ++k) {
    const char c = text[k];
    if (c == '.') {
      point = true;
      continue;
    }
    // Leading zeros before the point count for nothing; after it, for their place.
    if (!(decimal.digits.empty() && c == '0')) decimal.digits.push_back(c);
    if (point) --decimal.exponent;
  }
  if (k == text.size()) return true;
  ++k;
  bool minus = false;
  if (text[k] == '+' || text[k] == '-') {
    minus = text[k] == '-';
    ++k;
  }
  long power = 0;
  for (; k < text.size(); ++k) {
    // Far beyond any double; the comparison needs no more.
    power = std::min(power * 10 + (text[k] - '0'), 100000L);
  }
  decimal.exponent += minus ? -power : power;
  return true;
}

cpp_int power_of_ten(long exponent) {
  cpp_int result = 1;
  cpp_int base = 10;
  for (; exponent > 0; exponent >>= 1) {
    if ((exponent & 1) != 0) result *= base;
    base *= base;
  }
  return result;
}

namespace {

// Compares |decimal| with |value| for a nonzero decimal and a nonzero finite value.
int compare_magnitudes(const Decimal& decimal, double value) {
  // Beyond these the orders of magnitude alone decide: doubles lie between 4.9e-324 and 1.8e308.
  const long magnitude = static_cast<long>(decimal.digits.size()) + decimal.exponent;
  if (magnitude > 310) return 1;
  if (magnitude < -330) return -1;
  int binary = 0;
  const double fraction = std::frexp(std::abs(value), &binary);
  cpp_int mantissa(static_cast<std::uint64_t>(std::ldexp(fraction, 53)));
  const int two = binary - 53;
  cpp_int left(decimal.digits);
  if (decimal.exponent >= 0) {
    left *= power_of_ten(decimal.exponent);
  } else {
    mantissa *= power_of_ten(-decimal.exponent);
  }
  if (two >= 0) {
    mantissa <<= two;
  } else {
    left <<= -two;
  }
  return left < mantissa ? -1 : left > mantissa ? 1 : 0;
}

// The digits and decimal exponent of a finite positive value's text in scientific form
// ("d.ddde+XX"), with trailing zeros dropped: value = d.ddd 10^exponent.
void split(std::string_view scientific, std::string& digits, int& exponent) {
  const std::size_t e = scientific.find('e');
  digits.clear();
  for (const char c : scientific.substr(0, e)) {
    if (c != '.') digits.push_back(c);
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
}

// Writes digits d.ddd 10^exponent as std::to_chars writes a shortest float: in fixed notation
// unless scientific is shorter.
char* render(char* first, const std::string& digits, int exponent) {
  std::string fixed;
  const auto count = static_cast<int>(digits.size());
  if (exponent >= count - 1) {
    fixed = digits + std::string(static_cast<std::size_t>(exponent - count + 1), '0');
  } else if (exponent >= 0) {
    fixed = digits.substr(0, static_cast<std::size_t>(exponent) + 1) + "." +
            digits.substr(static_cast<std::size_t>(exponent) + 1);
  } else {
    fixed = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific += "." + digits.substr(1);
  const int magnitude = std::abs(exponent);
  scientific += std::string(exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") +
                std::to_string(magnitude);
  const std::string& chosen = fixed.size() <= scientific.size() ? fixed : scientific;
  std::memcpy(first, chosen.data(), chosen.size());
  return first + chosen.size();
}

}  // namespace

int compare_decimal(std::string_view text, double value) {
  Decimal decimal;
  if (!parse_decimal(text, decimal) || !std::isfinite(value)) return unordered;
  return compare_decimal(decimal, value);
}

int compare_decimal(const Decimal& decimal, double value) {
  const int sign = decimal.digits.empty() ? 0 : decimal.negative ? -1 : 1;
  const int value_sign = value > 0 ? 1 : value < 0 ? -1 : 0;
  if (sign != value_sign) return sign < value_sign ? -1 : 1;
  if (sign == 0) return 0;
  const int magnitudes = compare_magnitudes(decimal, value);
  return sign > 0 ? magnitudes : -magnitudes;
}

float at_most_decimal(std::string_view text, float value) {
  const int order = compare_decimal(text, value);
  return order < 0 ? std::nextafter(value, -std::numeric_limits<float>::infinity()) : value;
}

char* format_shortest_up(char* first, float value, double at_least) {
  char* const shortest = format_shortest(first, value);
  if (!std::isfinite(value) || value <= 0.0f || !(at_least > 0.0) ||
      compare_decimal({first, static_cast<std::size_t>(shortest - first)}, at_least) >= 0) {
    return shortest;
  }
  // Of each length, the decimal just above the value; nine digits always read back.
  char text[64];
  std::string digits;
  int exponent = 0;
  split(
      {text, static_cast<std::size_t>(
                 std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr -
                 text)},
      digits, exponent);
  for (auto count = digits.size(); count <= 9; ++count) {
    const char* end = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                    std::chars_format::scientific, static_cast<int>(count) - 1)
                          .ptr;
    std::string raised;
    int power = 0;
    split({text, static_cast<std::size_t>(end - text)}, raised, power);
    raised.resize(count, '0');
    if (compare_decimal({text, static_cast<std::size_t>(end - text)}, at_least) < 0) {
      // One unit up in the last digit, carrying.
      std::size_t k = raised.size();
      while (k > 0 && raised[k - 1] == '9') raised[--k] = '0';
      if (k == 0) {
        raised.insert(raised.begin(), '1');
        raised.pop_back();
        ++power;
      } else {
        ++raised[k - 1];
      }
    }
    while (raised.size() > 1 && raised.back() == '0') raised.pop_back();
    char* last = render(first, raised, power);
    float read = 0.0f;
    std::from_chars(first, last, read);
    if (read == value) return last;
  }
  return format_shortest(first, value);
}

}  // namespace sensor_grid
