#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "exact_floor.h"
#include "input/room_reading.h"
#include "input/sensor_file.h"
#include "output/formats.h"
#include "plan/plan.h"
#include "plan/sensor_check.h"
#include "room_shapes.h"

namespace sensor_grid::testing {

// One room to lay out where it stands and at the origin.
struct OwnOutputCase {
  CornerRings rings;
  // Whole metres that the room is moved by.
  std::int64_t dx = 0;
  std::int64_t dy = 0;
  std::string range;
  // Empty for none.
  std::string clearance;
  Pattern pattern = Pattern::best;
};

// What became of a case: `failure` says what went wrong, empty when nothing did; `laid_out`
// whether the room got a layout to check (a room or clearance may be refused, alike wherever
// the room stands).
struct OwnOutputVerdict {
  std::string failure;
  bool laid_out = false;
};

namespace own_output_detail {

inline std::vector<std::vector<std::string>> csv_rows(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    const std::size_t comma = line.find(',');
    rows.push_back({line.substr(0, comma), line.substr(comma + 1)});
  }
  return rows;
}

inline ExactRings exact_rings(const CornerRings& rings, std::int64_t dx, std::int64_t dy) {
  ExactRings exact;
  for (const auto& ring : rings) {
    auto& corners = exact.emplace_back();
    for (const Corner& p : ring) {
      corners.push_back({Rational(p.x + units_per_metre * dx, units_per_metre),
                         Rational(p.y + units_per_metre * dy, units_per_metre)});
    }
  }
  return exact;
}

}  // namespace own_output_detail

// Lays the room out where it stands and at the origin and checks what the program writes, by
// exact rational arithmetic of its own: every sensor written stands on the floor as typed and
// keeps the clearance as typed from every wall; the layout is the origin's moved, sensor by
// sensor, with the same worst distance; and the program's own CSV and JSON, read back with
// --sensors for the same room, are accepted, covered with the same worst distance, and need
// nothing added.
inline OwnOutputVerdict check_own_output(const OwnOutputCase& c) {
  using namespace own_output_detail;
  OwnOutputVerdict verdict;
  const std::string where = room_wkt(c.rings, c.dx, c.dy);
  const RoomReading read = read_room(where);
  const RoomReading at_origin = read_room(room_wkt(c.rings, 0, 0));
  if (read.ok() != at_origin.ok()) {
    verdict.failure =
        "read as " + (read.ok() ? std::string("a room") : read.refusal) + " where it stands, as " +
        (at_origin.ok() ? std::string("a room") : at_origin.refusal) + " at the origin";
    return verdict;
  }
  if (!read.ok()) return verdict;

  float range = 0.0f;
  float clearance = 0.0f;
  std::istringstream(c.range) >> range;
  if (!c.clearance.empty()) std::istringstream(c.clearance) >> clearance;
  const PlanRequest request{.pattern = c.pattern,
                            .prove = true,
                            .max_sensors = 20000,
                            .progress = {},
                            .clearance = clearance,
                            .clearance_as_typed = c.clearance,
                            .range_as_typed = c.range};
  const PlanResult plan = plan_room(range, read.room, request);
  const PlanResult origin_plan = plan_room(range, at_origin.room, request);
  if (plan.refusal != origin_plan.refusal) {
    verdict.failure = "refused differently where it stands and at the origin";
    return verdict;
  }
  if (plan.refusal != Refusal::none) return verdict;
  verdict.laid_out = true;

  std::ostringstream csv, origin_csv, json;
  write_csv(csv, plan.plan);
  write_csv(origin_csv, origin_plan.plan);
  write_json(json, plan.plan);
  const auto rows = csv_rows(csv.str());
  const auto origin_rows = csv_rows(origin_csv.str());
  if (rows.size() != origin_rows.size()) {
    verdict.failure = std::to_string(rows.size()) + " sensors where it stands, " +
                      std::to_string(origin_rows.size()) + " at the origin";
    return verdict;
  }
  if (plan.plan.coverage.worst_distance != origin_plan.plan.coverage.worst_distance) {
    verdict.failure = "another worst distance where it stands than at the origin";
    return verdict;
  }

  const ExactRings floor = exact_rings(c.rings, c.dx, c.dy);
  const Rational least = c.clearance.empty() ? Rational(0) : *exact_decimal(c.clearance);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::string shown = "(" + rows[k][0] + ", " + rows[k][1] + ")";
    const auto x = exact_decimal(rows[k][0]), y = exact_decimal(rows[k][1]);
    const auto ox = exact_decimal(origin_rows[k][0]), oy = exact_decimal(origin_rows[k][1]);
    if (!x || !y || !ox || !oy) {
      verdict.failure = "the sensor " + shown + " is not written as decimals";
      return verdict;
    }
    const ExactPoint p{*x, *y};
    if (!on_floor(floor, p)) {
      verdict.failure = "the sensor " + shown + " is off the floor as typed";
      return verdict;
    }
    if (least > 0 && !clear_of_walls(floor, p, least)) {
      verdict.failure = "the sensor " + shown + " is nearer a wall than the clearance";
      return verdict;
    }
    if (*x - *ox != c.dx || *y - *oy != c.dy) {
      verdict.failure = "the sensor " + shown + " is not the origin's (" + origin_rows[k][0] +
                        ", " + origin_rows[k][1] + ") moved";
      return verdict;
    }
  }

  for (const auto& [format, text] : {std::pair{"csv", csv.str()}, std::pair{"json", json.str()}}) {
    const SensorsReading given = read_sensors(text, "own", &read.room);
    if (!given.ok()) {
      verdict.failure = std::string("its own ") + format + " is refused: " + given.refusal;
      return verdict;
    }
    PlanRequest check_request = request;
    check_request.pattern = Pattern::grid;
    const CheckResult checked = check_sensors(range, read.room, given.sensors, check_request);
    if (checked.refusal != Refusal::none || !checked.check.coverage.covered ||
        checked.check.coverage.worst_distance != plan.plan.coverage.worst_distance) {
      verdict.failure = std::string("its own ") + format + " is not judged covered as written";
      return verdict;
    }
    check_request.pattern = Pattern::best;
    const CheckResult completed = check_sensors(range, read.room, given.sensors, check_request);
    if (completed.refusal != Refusal::none || completed.check.added() != 0) {
      verdict.failure = std::string("completing its own ") + format + " adds sensors";
      return verdict;
    }
  }
  return verdict;
}

}  // namespace sensor_grid::testing
