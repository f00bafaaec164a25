#include "core/drawing_units.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "core/decimal.h"
#include "core/exact_integer.h"

namespace sensor_grid {
namespace {

using boost::multiprecision::cpp_int;

struct Unit {
  int insunits;
  // Metres in one unit, exactly.
  std::string_view metres;
  double metres_per_unit;
  std::string_view name;
};

// The drawing without units first, then the units in the order --units lists them.
constexpr Unit units_table[] = {
    {0, "1", 1.0, "m"},          {4, "0.001", 0.001, "mm"},    {5, "0.01", 0.01, "cm"},
    {14, "0.1", 0.1, "dm"},      {6, "1", 1.0, "m"},           {1, "0.0254", 0.0254, "in"},
    {2, "0.3048", 0.3048, "ft"}, {10, "0.9144", 0.9144, "yd"},
};

const Unit* find_unit(int insunits) {
  for (const Unit& unit : units_table) {
    if (unit.insunits == insunits) return &unit;
  }
  return nullptr;
}

std::string shortest(double value) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc{} ? std::string(text, end) : std::string();
}

// `decimal` in plain notation, without zeros after its last digit behind the point.
std::string plain(Decimal decimal) {
  while (decimal.exponent < 0 && !decimal.digits.empty() && decimal.digits.back() == '0') {
    decimal.digits.pop_back();
    ++decimal.exponent;
  }
  std::string text = decimal.negative ? "-" : "";
  if (decimal.digits.empty()) return text + "0";
  if (decimal.exponent >= 0) {
    return text + decimal.digits + std::string(static_cast<std::size_t>(decimal.exponent), '0');
  }
  const long point = static_cast<long>(decimal.digits.size()) + decimal.exponent;
  if (point > 0) {
    const auto at = static_cast<std::size_t>(point);
    return text + decimal.digits.substr(0, at) + "." + decimal.digits.substr(at);
  }
  return text + "0." + std::string(static_cast<std::size_t>(-point), '0') + decimal.digits;
}

// The double nearest to `numerator` / `denominator`, both above 0, ties to even.
double nearest_quotient(cpp_int numerator, cpp_int denominator) {
  const long shift = 54 - (static_cast<long>(msb(numerator)) - static_cast<long>(msb(denominator)));
  if (shift > 0) {
    numerator <<= static_cast<unsigned>(shift);
  } else {
    denominator <<= static_cast<unsigned>(-shift);
  }
  cpp_int quotient;
  cpp_int remainder;
  divide_qr(numerator, denominator, quotient, remainder);
  // The quotient is of 54 or 55 bits: brought to 54, then rounded to the 53 of a double.
  bool sticky = remainder != 0;
  long exponent = -shift;
  if (msb(quotient) > 53) {
    sticky = sticky || bit_test(quotient, 0);
    quotient >>= 1;
    ++exponent;
  }
  const bool half = bit_test(quotient, 0);
  quotient >>= 1;
  ++exponent;
  if (half && (sticky || bit_test(quotient, 0))) ++quotient;
  return std::ldexp(static_cast<double>(quotient.convert_to<std::uint64_t>()),
                    static_cast<int>(exponent));
}

}  // namespace

std::optional<DrawingUnits> drawing_units(int insunits) {
  const Unit* unit = find_unit(insunits);
  if (unit == nullptr) return std::nullopt;
  return DrawingUnits{unit->metres_per_unit, insunits};
}

std::optional<DrawingUnits> units_named(std::string_view name) {
  for (const Unit& unit : units_table) {
    if (unit.insunits != 0 && unit.name == name) {
      return DrawingUnits{unit.metres_per_unit, unit.insunits};
    }
  }
  return std::nullopt;
}

std::vector<std::string_view> unit_names() {
  std::vector<std::string_view> names;
  for (const Unit& unit : units_table) {
    if (unit.insunits != 0) names.push_back(unit.name);
  }
  return names;
}

double to_metres(double length, const DrawingUnits& units) {
  // A millimetre is not a double: 1234 mm is 1234 / 1000 m, not 1234 * 0.001.
  const double per_metre = 1.0 / units.metres_per_unit;
  if (units.metres_per_unit <= 1.0 && per_metre == std::round(per_metre)) {
    return length / per_metre;
  }
  return length * units.metres_per_unit;
}

std::string_view unit_name(int insunits) {
  const Unit* unit = find_unit(insunits);
  return unit == nullptr ? std::string_view() : unit->name;
}

std::string in_units(std::string_view metres, const DrawingUnits& units) {
  Decimal value;
  if (!parse_decimal(metres, value)) return {};
  const Unit* unit = find_unit(units.insunits);
  if (unit == nullptr) {
    double read = 0.0;
    std::from_chars(metres.data(), metres.data() + metres.size(), read);
    return shortest(read / units.metres_per_unit);
  }
  Decimal per_unit;
  parse_decimal(unit->metres, per_unit);
  if (per_unit.digits == "1") {
    value.exponent -= per_unit.exponent;
    return plain(value);
  }
  if (value.digits.empty()) return value.negative ? "-0" : "0";
  cpp_int numerator(value.digits);
  cpp_int denominator(per_unit.digits);
  const long ten = value.exponent - per_unit.exponent;
  if (ten >= 0) {
    numerator *= power_of_ten(ten);
  } else {
    denominator *= power_of_ten(-ten);
  }
  const double quotient = nearest_quotient(numerator, denominator);
  return shortest(value.negative ? -quotient : quotient);
}

}  // namespace sensor_grid
