#include "app/values.h"

#include "core/read_number.h"

namespace sensor_grid {

Refusal read_value(const std::string& text, float& number) {
  switch (read_number(text, number)) {
    case NumberEntry::value:
      return Refusal::none;
    case NumberEntry::not_a_number:
      return Refusal::not_a_number;
    case NumberEntry::too_large:
      return Refusal::too_large;
  }
  return Refusal::none;
}

Refusal read_nonnegative(const std::string& text, float& number) {
  const Refusal refusal = read_value(text, number);
  return refusal == Refusal::none && number < 0 ? Refusal::negative : refusal;
}

}  // namespace sensor_grid
