#pragma once

#include <string>

#include "plan/plan.h"

namespace sensor_grid {

// Reads `text` as one of the values a room is given, as the command line and the files of rooms
// read them: not a number, or beyond single precision, is refused.
Refusal read_value(const std::string& text, float& number);

// Reads `text` as read_value does, and refuses a negative number too.
Refusal read_nonnegative(const std::string& text, float& number);

}  // namespace sensor_grid
