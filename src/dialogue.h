#pragma once

#include <istream>
#include <ostream>

#include "terminal.h"

namespace sensor_grid {

// Runs the console dialogue until the run-again answer is not 1: reads the range and the
// sides from `in`, writes prompts and reports to `out`. Returns the exit status, 0.
int run_dialogue(std::istream& in, std::ostream& out, Terminal& terminal);

}  // namespace sensor_grid
