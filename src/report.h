#pragma once

#include <ostream>
#include <string_view>

#include "layout.h"
#include "room.h"

namespace sensor_grid {

// 68 underscores and a line end: the rule between the blocks of the dialogue.
inline constexpr std::string_view separator_line =
    "____________________________________________________________________\n";

// Writes the result block of one layout to `out`. A grid report sets the stream's precision
// to 4 significant digits and leaves it so. The four-sensor form ends without a line end.
void print_report(std::ostream& out, const SensorLayout& layout);

// Writes a real number as a grid report does, with 4 significant digits; see NumberWriter.
char* format_report_number(char* first, float value);

// Writes the notice that the sides were exchanged to put the longer first.
void print_orientation_notice(std::ostream& out, float l, float b);

// Writes what a pass shows for a laid-out room after its input separator: the orientation
// notice if the sides were exchanged, the result block and the closing separator line.
void print_result(std::ostream& out, const Room& room);

}  // namespace sensor_grid
