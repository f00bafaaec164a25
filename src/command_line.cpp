#include "command_line.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "arguments.h"
#include "report.h"

namespace sensor_grid {
namespace {

// Reads a whole argument as the dialogue reads a value.
Refusal read_value(const std::string& text, float& value) {
  std::istringstream in(text);
  in >> value;
  if (!in.fail()) {
    return (in >> std::ws).eof() ? Refusal::none : Refusal::not_a_number;
  }
  // A number out of range fails with the largest value of its sign; anything else with 0.
  const bool too_large =
      value == std::numeric_limits<float>::max() || value == std::numeric_limits<float>::lowest();
  return too_large && (in.clear(), (in >> std::ws).eof()) ? Refusal::too_large
                                                          : Refusal::not_a_number;
}

// Hands everything written to the stream and says why, if that failed, from errno as the
// failed write left it. Returns the status.
int finish(std::ostream& out, std::ostream& err) {
  if (out.flush()) {
    return 0;
  }
  const int cause = errno;
  err << "sensor-grid: the output could not be written";
  if (cause != 0) {
    err << ": " << std::strerror(cause);
  }
  err << '\n';
  err.flush();
  return 1;
}

int refuse(std::ostream& err, Refusal refusal) {
  err << refusal_message(refusal) << '\n';
  return 2;
}

PlanResult plan_values(const std::vector<std::string>& values, const PlanRequest& request) {
  float numbers[3] = {};
  for (std::size_t k = 0; k < 3; ++k) {
    if (const Refusal refusal = read_value(values[k], numbers[k]); refusal != Refusal::none) {
      return {refusal, {}, {}};
    }
  }
  return plan_room(numbers[0], numbers[1], numbers[2], request);
}

}  // namespace

int run_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                     const CommandLineSettings& settings) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const Arguments arguments = parse_arguments(args);
  errno = 0;
  if (arguments.help) {
    out << help_text();
    return finish(out, err);
  }
  if (arguments.version) {
    out << "sensor-grid " SENSOR_GRID_VERSION "\n";
    return finish(out, err);
  }
  if (!arguments.error.empty()) {
    err << "sensor-grid: " << arguments.error << '\n'
        << usage_line() << "\nRun 'sensor-grid --help' for more.\n";
    return 2;
  }
  try {
    const PlanResult result = plan_values(
        arguments.values, {.pattern = arguments.pattern, .max_sensors = settings.max_sensors});
    if (result.refusal != Refusal::none) {
      return refuse(err, result.refusal);
    }
    errno = 0;
    arguments.format->write(out, result.plan);
  } catch (const std::bad_alloc&) {
    return refuse(err, Refusal::out_of_memory);
  }
  return finish(out, err);
}

}  // namespace sensor_grid
