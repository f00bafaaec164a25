#include "input/dxf_values.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/decimal.h"
#include "core/read_number.h"
#include "input/text_place.h"

namespace sensor_grid {
namespace {

std::string value_line(const DxfGroup& group) { return "line " + std::to_string(group.line + 1); }

// Whether the decimal `word`, which is beyond double precision, is so for its size rather than
// for its smallness.
bool too_large_decimal(std::string_view word) {
  return compare_decimal(word, 1.0) > 0 || compare_decimal(word, -1.0) < 0;
}

}  // namespace

bool read_dxf_real(DxfRecords& records, const DxfGroup& group, double& value) {
  const std::string_view word = dxf_word(group);
  if (!is_decimal(word)) {
    records.fail(value_line(group) + ": expected a number, found " + quoted_excerpt(group.value));
    return false;
  }
  value = nearest_double(word, std::numeric_limits<double>::quiet_NaN());
  if (std::isnan(value)) value = too_large_decimal(word) ? HUGE_VAL : 0.0;
  if (!(std::fabs(value) <= max_dxf_number)) {
    records.fail(value_line(group) + ": the number " + shown_number(word) +
                 " is larger than 1e15 in magnitude");
    return false;
  }
  return true;
}

bool read_dxf_whole(DxfRecords& records, const DxfGroup& group, long long& value) {
  std::string_view word = dxf_word(group);
  if (word.size() > 1 && word[0] == '+' && word[1] != '-') word.remove_prefix(1);
  const char* const last = word.data() + word.size();
  const auto [end, error] = std::from_chars(word.data(), last, value);
  if (word.empty() || error != std::errc() || end != last) {
    records.fail(value_line(group) + ": expected a whole number, found " +
                 quoted_excerpt(group.value));
    return false;
  }
  return true;
}

std::string dxf_entity_name(std::string_view type, const DxfSource& source) {
  std::string name = "the " + std::string(type);
  if (!source.handle.empty()) name += " " + source.handle;
  return name + " at line " + std::to_string(source.line);
}

}  // namespace sensor_grid
