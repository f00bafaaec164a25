#pragma once

#include <ostream>

#include "app/arguments.h"
#include "app/command_line.h"

namespace sensor_grid {

// Plans every room of the file given to --rooms and writes them to `out` in the format asked
// for, in the file's order; each room that fails is named on `err` with its line or feature.
// Returns the exit status: 0, 1 when the output could not be written, 2 when the file or the
// options cannot be used, 3 when some rooms failed and every other room was answered.
int run_building(const Arguments& arguments, std::ostream& out, std::ostream& err,
                 const CommandLineSettings& settings);

}  // namespace sensor_grid
