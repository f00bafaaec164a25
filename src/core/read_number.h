#pragma once

#include <istream>
#include <limits>
#include <string_view>

namespace sensor_grid {

enum class NumberEntry { value, not_a_number, too_large };

// Reads one number from `in` by formatted extraction, as the dialogue reads an entry: leading
// white space is skipped and the number ends where a character cannot belong to it. A number
// beyond the type's range is too_large, anything else that is not a number not_a_number; either
// way the stream's state is cleared and what it could not read is left in it.
template <typename T>
NumberEntry read_number(std::istream& in, T& value) {
  if (in >> value) {
    return NumberEntry::value;
  }
  // A number out of range fails with the largest value of its sign; anything else with 0.
  const bool too_large =
      value == std::numeric_limits<T>::max() || value == std::numeric_limits<T>::lowest();
  in.clear();
  return too_large ? NumberEntry::too_large : NumberEntry::not_a_number;
}

// Reads the whole of `text` as one number the same way; anything after it but white space
// makes it not a number.
NumberEntry read_number(std::string_view text, float& value);

// Reads `decimal`, a text that is_decimal accepts, as the float nearest to it, as the program
// reads every number: too_large when that is beyond the range of single precision, 0 or a
// subnormal when it is below.
NumberEntry read_decimal(std::string_view decimal, float& value);

// The double nearest to `decimal`, a text that is_decimal accepts, or `fallback` when that is
// beyond the range of double precision.
double nearest_double(std::string_view decimal, double fallback);

}  // namespace sensor_grid
