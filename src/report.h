#pragma once

#include <ostream>
#include <string_view>

#include "layout.h"

namespace sensor_grid {

// 68 underscores and a line end: the rule between the blocks of the dialogue.
inline constexpr std::string_view separator_line =
    "____________________________________________________________________\n";

// Writes the result block of one layout to `out`. A grid report sets the stream's precision
// to 4 significant digits and leaves it so. The four-sensor form ends without a line end.
void print_report(std::ostream& out, const SensorLayout& layout);

}  // namespace sensor_grid
