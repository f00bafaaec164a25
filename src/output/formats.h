#pragma once

#include <ostream>
#include <span>
#include <string_view>

#include "core/drawing_units.h"
#include "output/building_writers.h"
#include "plan/comparison.h"
#include "plan/plan.h"

namespace sensor_grid {

// Writes one plan to `out`. Writers stream their output and stop early once `out` has failed.
using PlanWriter = void (*)(std::ostream& out, const Plan& plan);
// Writes the patterns of one room side by side.
using ComparisonWriter = void (*)(std::ostream& out, const Comparison& comparison);

// One output format of the command line.
struct Format {
  std::string_view name;
  std::string_view help;  // one line for --help
  PlanWriter write;
  ComparisonWriter compare;      // null for a format that cannot compare
  BuildingWriterMaker building;  // writes the rooms of a building
};

// Every format, the default first.
std::span<const Format> formats();

// The format named `name`, or null.
const Format* find_format(std::string_view name);

// "length,breadth" and a line for each sensor, in the order of the text report. Numbers are
// the shortest text that reads back as the same single-precision value.
void write_csv(std::ostream& out, const Plan& plan);

// One JSON object: the room, the pattern and its figures, every sensor and the coverage proof.
// A value that is not a finite number is null.
void write_json(std::ostream& out, const Plan& plan);

// A floor plan to scale as SVG: the room, its sensors and their reach, and a caption.
void write_svg(std::ostream& out, const Plan& plan);

// A drawing for CAD programs, ASCII DXF in metres: walls, sensors, coverage circles, the worst
// point and labels on layers of their own.
void write_dxf(std::ostream& out, const Plan& plan);
// The same, to lay over the plan that the room was read from: in the plan's units, the room's
// sensors named `name` (see dxf::Drawing).
void write_dxf_over_plan(std::ostream& out, const Plan& plan, const DrawingUnits& units,
                         std::string_view name);

// write_svg for a room of any shape: its outline and holes, north up, each wall's length.
void write_floor_svg(std::ostream& out, const Plan& plan);

// The patterns side by side: a table in the manner of the text report.
void write_comparison_text(std::ostream& out, const Comparison& comparison);
// "pattern,sensors,worst_distance,covered,seconds,refusal" and a line a pattern; the figures of
// a refused pattern are empty, and its refusal is said as in the JSON.
void write_comparison_csv(std::ostream& out, const Comparison& comparison);
// An array of one object a pattern.
void write_comparison_json(std::ostream& out, const Comparison& comparison);

}  // namespace sensor_grid
