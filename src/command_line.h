#pragma once

#include <ostream>

namespace sensor_grid {

// Lays out the one room given on the command line and writes it to `out` in the format asked
// for; usage errors, refusals and write errors go to `err`, and so does the progress of a long
// search when `err_is_terminal`. Returns the exit status: 0, 1 when the output could not be
// written, 2 for a usage error or refused values.
int run_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                     bool err_is_terminal = false);

}  // namespace sensor_grid
