#include "core/read_number.h"

#include <charconv>
#include <sstream>
#include <string>
#include <system_error>

namespace sensor_grid {
namespace {

// Reads the whole of `decimal` with std::from_chars, which takes no plus sign; false when it
// cannot, as for a value beyond the range of T.
template <typename T>
bool from_whole_decimal(std::string_view decimal, T& value) {
  if (decimal.starts_with('+')) decimal.remove_prefix(1);
  const char* const last = decimal.data() + decimal.size();
  const auto [end, error] = std::from_chars(decimal.data(), last, value);
  return error == std::errc() && end == last;
}

}  // namespace

NumberEntry read_number(std::string_view text, float& value) {
  std::istringstream in{std::string(text)};
  const NumberEntry entry = read_number(in, value);
  return (in >> std::ws).eof() ? entry : NumberEntry::not_a_number;
}

NumberEntry read_decimal(std::string_view decimal, float& value) {
  if (from_whole_decimal(decimal, value)) return NumberEntry::value;
  // Beyond the range either way: the stream reading tells a value too large from one that
  // rounds to 0 or a subnormal.
  return read_number(decimal, value) == NumberEntry::value ? NumberEntry::value
                                                           : NumberEntry::too_large;
}

double nearest_double(std::string_view decimal, double fallback) {
  double value = fallback;
  return from_whole_decimal(decimal, value) ? value : fallback;
}

}  // namespace sensor_grid
