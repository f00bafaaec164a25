#include "app/command_line.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/arguments.h"
#include "app/building_command.h"
#include "app/sensor_command.h"
#include "app/terminal_line.h"
#include "app/values.h"
#include "app/write_failure.h"
#include "core/drawing_units.h"
#include "input/dxf_rooms.h"
#include "input/room_reading.h"
#include "input/walls_reading.h"
#include "output/report.h"
#include "output/rule_report.h"
#include "plan/comparison.h"
#include "plan/detector_rule.h"

namespace sensor_grid {
namespace {

// Hands everything written to the stream and says why, if that failed, from errno as the
// failed write left it. Returns the status.
int finish(std::ostream& out, std::ostream& err) {
  return out.flush() ? 0 : report_write_failure(err, errno);
}

int refuse(std::ostream& err, Refusal refusal) {
  err << refusal_message(refusal) << '\n';
  return 2;
}

// Reads the three values; the first that is not a number, or too large, is refused.
Refusal read_values(const std::vector<std::string>& values, float (&numbers)[3]) {
  for (std::size_t k = 0; k < 3; ++k) {
    if (const Refusal refusal = read_value(values[k], numbers[k]); refusal != Refusal::none) {
      return refusal;
    }
  }
  return Refusal::none;
}

// Shows how a long search goes on a terminal: once it has run for `after`, and no more than
// ten times a second, on one line that it clears at the end.
class SearchMeter {
 public:
  SearchMeter(std::ostream& err, bool enabled, std::chrono::milliseconds after)
      : line_(err), enabled_(enabled), next_(Clock::now() + after) {}
  ~SearchMeter() { clear(); }
  SearchMeter(const SearchMeter&) = delete;
  SearchMeter& operator=(const SearchMeter&) = delete;

  // Takes the line away, before the answer is written.
  void clear() {
    line_.clear();
    enabled_ = false;
  }

  void operator()(const SearchStatus& status) {
    if (!enabled_ || Clock::now() < next_) {
      return;
    }
    next_ = Clock::now() + std::chrono::milliseconds(100);
    line_.show("Searching: trying " + std::to_string(status.trying) +
               " sensors, the fewest so far " + std::to_string(status.best));
  }

 private:
  using Clock = std::chrono::steady_clock;
  TerminalLine line_;
  bool enabled_;
  Clock::time_point next_;
};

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
        << usage_line(arguments) << "\nRun 'sensor-grid --help' for more.\n";
    return 2;
  }
  if (arguments.rules) {
    write_rules_table(out);
    return finish(out, err);
  }
  if (arguments.rooms) return run_building(arguments, out, err, settings);
  // A rule gives the range and the clearance, as if typed.
  std::vector<std::string> typed = arguments.values;
  std::optional<std::string> clearance_text = arguments.clearance;
  RuleReading rule;
  if (arguments.rule) {
    rule = apply_rule(*arguments.rule, arguments.ceiling, arguments.listed_spacing);
    if (!rule.ok()) {
      err << "sensor-grid: " << rule.refusal << '\n';
      return 2;
    }
    if (!rule.note.empty()) err << "sensor-grid: " << rule.note << '\n';
    typed.insert(typed.begin(), rule.applied.range);
    clearance_text = rule.applied.clearance;
  }
  // The room: three values, or a range and a room of any shape.
  float values[3] = {};
  std::optional<Room> room;
  // The room was drawn with arcs, its walls following them from outside.
  bool arcs = false;
  // The room came from a DXF drawing in these units, under this name.
  std::optional<std::pair<DrawingUnits, std::string>> drawing;
  if (arguments.room) {
    if (const Refusal refusal = read_nonnegative(typed[0], values[0]); refusal != Refusal::none) {
      return refuse(err, refusal);
    }
    std::istringstream no_input;
    const DxfRoomOptions dxf{
        .layer = arguments.layer,
        .names_layer = arguments.names_layer,
        .unit = arguments.units ? units_named(*arguments.units) : std::nullopt};
    ArgumentRoom given =
        read_room_or_drawing(*arguments.room, settings.in ? *settings.in : no_input, dxf);
    if (!given.reading.ok()) {
      err << "sensor-grid: " << given.reading.refusal << '\n';
      return 2;
    }
    if (!given.drawing && !drawing_option(arguments).empty()) {
      err << "sensor-grid: " << drawing_option(arguments)
          << " is for a DXF drawing, and the room is not one\n";
      return 2;
    }
    for (const std::string& note : given.notes) err << "sensor-grid: " << note << '\n';
    room = std::move(given.reading.room);
    arcs = given.has_arcs;
    if (given.drawing) drawing.emplace(given.units, std::move(given.name));
  } else if (const Refusal refusal = read_values(typed, values); refusal != Refusal::none) {
    return refuse(err, refusal);
  }
  if (arguments.sight) {
    // A rectangle stands as its plan lays it out, the longer side along x, for the walls.
    if (!room) {
      if (values[0] < 0.0f || values[1] < 0.0f || values[2] < 0.0f) {
        return refuse(err, Refusal::negative);
      }
      room = rectangle_of_sides(values[1], values[2]);
    }
    std::vector<WallSegment> walls;
    if (arguments.walls) {
      std::istringstream no_input;
      const DxfWallOptions dxf{
          .layer = arguments.walls_layer,
          .unit = arguments.units ? units_named(*arguments.units) : std::nullopt};
      WallsReading reading =
          read_walls_argument(*arguments.walls, settings.in ? *settings.in : no_input, *room, dxf);
      if (!reading.ok()) {
        err << "sensor-grid: " << reading.refusal << '\n';
        return 2;
      }
      if (std::string error = walls_drawing_error(arguments, reading.drawing, drawing.has_value());
          !error.empty()) {
        err << "sensor-grid: " << error << '\n';
        return 2;
      }
      for (const std::string& note : reading.notes) err << "sensor-grid: " << note << '\n';
      walls = std::move(reading.walls);
    }
    room = room->with_sight(std::move(walls));
  }
  float clearance = 0.0f;
  if (clearance_text) {
    if (const Refusal refusal = read_nonnegative(*clearance_text, clearance);
        refusal != Refusal::none) {
      return refuse(err, refusal);
    }
  }
  if (arcs) {
    // Walls that follow an arc from outside lie up to a centimetre beyond it.
    clearance += arc_clearance;
    clearance_text.reset();
  }
  try {
    SearchMeter meter(err, settings.err_is_terminal, settings.progress_after);
    const PlanRequest request{.pattern = arguments.pattern,
                              .prove = true,
                              .max_sensors = settings.max_sensors,
                              .progress = [&meter](const SearchStatus& status) { meter(status); },
                              .clearance = clearance,
                              .clearance_as_typed = clearance_text
                                                        ? std::string_view(*clearance_text)
                                                        : std::string_view(),
                              .range_as_typed = typed[0],
                              .rule = arguments.rule ? &rule.applied : nullptr,
                              .cover = arguments.cover};
    if (arguments.sensors) {
      std::istringstream no_input;
      const int status = run_sensor_check(arguments, values, std::move(room), request,
                                          settings.in ? *settings.in : no_input, out, err);
      meter.clear();
      if (status != 0) return status;
    } else if (arguments.compare) {
      const Comparison comparison =
          room ? compare_patterns(values[0], *room, request)
               : compare_patterns(values[0], values[1], values[2], request);
      meter.clear();
      // A room that every pattern refuses is refused; one that some refuse is a row of the table.
      const auto refused = [](const PatternSummary& p) { return p.refusal != Refusal::none; };
      if (std::all_of(comparison.patterns.begin(), comparison.patterns.end(), refused)) {
        return refuse(err, comparison.patterns.front().refusal);
      }
      errno = 0;
      arguments.format->compare(out, comparison);
    } else {
      PlanResult result = room ? plan_room(values[0], std::move(*room), request)
                               : plan_room(values[0], values[1], values[2], request);
      // A rectangle with sight was laid out as a room: its sides were taken longer first.
      if (!arguments.room && arguments.sight) result.plan.swapped = values[2] > values[1];
      meter.clear();
      if (result.refusal != Refusal::none) {
        return refuse(err, result.refusal);
      }
      if (result.plan.search_cut_short) {
        err << "sensor-grid: the search stopped at the bound of its work; "
            << result.plan.sensors.size() << " sensors are the fewest it proved\n";
      }
      errno = 0;
      if (drawing && arguments.format->write == write_dxf) {
        write_dxf_over_plan(out, result.plan, drawing->first, drawing->second);
      } else {
        arguments.format->write(out, result.plan);
      }
    }
  } catch (const std::bad_alloc&) {
    return refuse(err, Refusal::out_of_memory);
  }
  return finish(out, err);
}

}  // namespace sensor_grid
