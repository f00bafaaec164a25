#include "command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "report.h"
#include "room.h"
#include "writers.h"

namespace sensor_grid {
namespace {

constexpr const char* usage =
    "Usage: sensor-grid RANGE LENGTH BREADTH [--format text|csv|json|svg]";

constexpr const char* footer = R"(
Without arguments, sensor-grid asks for the values in a dialogue. Lengths are in metres; the
longer side is taken as the length.

Formats:
  text  the dialogue's report: counts, intervals, positions and every coordinate
  csv   a header line "length,breadth", then a line for each sensor
  json  one object: inputs, counts, intervals, positions, sensors and coverage
  svg   a floor plan to scale, with every sensor and its coverage circle

Examples:
  sensor-grid 3 10 6
  sensor-grid 3 10 6 --format csv > sensors.csv
  sensor-grid 3 10 6 --format json
  sensor-grid 3 10 6 --format svg > plan.svg

Exit status: 0 on success; 1 if the output could not be written; 2 for a usage error or
values that are refused (not numbers, negative, a range of 0, too many sensors).)";

// Reads a whole argument as the dialogue reads a value: false unless all of it is one number.
bool read_number(const std::string& text, float& value) {
  std::istringstream in(text);
  in >> value;
  return !in.fail() && (in >> std::ws).eof();
}

// The parser would take "-.5" for an option named "."; "-0.5" reads as the same number.
std::vector<std::string> arguments(int argc, const char* const* argv) {
  std::vector<std::string> list(argv + 1, argv + argc);
  for (std::string& argument : list) {
    if (argument.size() > 2 && argument.starts_with("-.") &&
        std::isdigit(static_cast<unsigned char>(argument[2])) != 0) {
      argument.insert(1, "0");
    }
  }
  return list;
}

}  // namespace

int run_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Places range-limited sensors in a rectangular room.", "sensor-grid"};
  std::string range_text;
  std::string length_text;
  std::string breadth_text;
  std::string format = "text";
  app.add_option("RANGE", range_text, "the sensor's range (radius)")
      ->required()
      ->type_name("METRES");
  app.add_option("LENGTH", length_text, "the room's length")->required()->type_name("METRES");
  app.add_option("BREADTH", breadth_text, "the room's breadth")->required()->type_name("METRES");
  app.add_option("-f,--format", format, "text (the default), csv, json or svg")
      ->check(CLI::IsMember({"text", "csv", "json", "svg"}))
      ->type_name("FORMAT");
  app.set_version_flag("--version", "sensor-grid " SENSOR_GRID_VERSION);
  app.footer(footer);

  std::vector<std::string> list = arguments(argc, argv);
  std::reverse(list.begin(), list.end());
  try {
    app.parse(list);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return out.flush() ? 0 : 1;
  } catch (const CLI::CallForVersion& version) {
    out << version.what() << '\n';
    return out.flush() ? 0 : 1;
  } catch (const CLI::ParseError& error) {
    err << "sensor-grid: " << error.what() << '\n'
        << usage << "\nRun 'sensor-grid --help' for more.\n";
    return 2;
  }

  float r = 0.0f;
  float l = 0.0f;
  float b = 0.0f;
  RoomPlan plan;
  if (!read_number(range_text, r) || !read_number(length_text, l) ||
      !read_number(breadth_text, b)) {
    plan.refusal = Refusal::not_a_number;
  } else {
    plan = plan_room(r, l, b);
  }
  if (plan.refusal != Refusal::none) {
    err << refusal_message(plan.refusal) << '\n';
    return 2;
  }

  errno = 0;
  if (format == "csv") {
    write_csv(out, plan.room);
  } else if (format == "json") {
    write_json(out, plan.room);
  } else if (format == "svg") {
    write_svg(out, plan.room);
  } else {
    print_result(out, plan.room);
  }
  if (!out.flush()) {
    const int cause = errno;
    err << "sensor-grid: the output could not be written";
    if (cause != 0) {
      err << ": " << std::strerror(cause);
    }
    err << '\n';
    return 1;
  }
  return 0;
}

}  // namespace sensor_grid
