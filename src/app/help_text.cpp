// The usage line and --help, both written from the tables of options, patterns, rules and
// formats.
#include <algorithm>
#include <string>

#include "app/arguments.h"
#include "app/option_table.h"
#include "core/names.h"
#include "core/room.h"
#include "input/sensor_file.h"
#include "output/svg_frame.h"
#include "plan/detector_rule.h"

namespace sensor_grid {
namespace {

// The forms of the command line, what the program does, and what the values are.
std::string opening() {
  const std::string text =
      "Usage: sensor-grid [OPTIONS] RANGE LENGTH BREADTH\n"
      "  or:  sensor-grid [OPTIONS] RANGE --room ROOM\n"
      "  or:  " +
      std::string(floor_form) + "\n" +
      "  or:  sensor-grid [OPTIONS] RANGE (LENGTH BREADTH | --room ROOM) --sensors FILE\n"
      "  or:  sensor-grid [OPTIONS] --rule NAME [--ceiling H] (LENGTH BREADTH | --room ROOM)\n"
      "  or:  sensor-grid\n"
      "Places range-limited sensors in a room: a rectangle, or any polygon with holes. Without\n"
      "arguments it asks for the values of a rectangular room in a dialogue.\n\n"
      "Values:\n"
      "  RANGE    the sensor's range (radius), in metres\n"
      "  LENGTH   the room's length, in metres\n"
      "  BREADTH  the room's breadth, in metres; the longer side is taken as the length\n"
      "  ROOM     a polygon in WKT, in metres where the room stands in the building, its holes\n"
      "           (columns, shafts) as further rings, at most " +
      std::to_string(max_room_corners) +
      " corners in all:\n"
      "           'POLYGON((0 0, 12 0, 12 8, 6 8, 6 14, 0 14, 0 0))'; or @FILE, a file of WKT,\n"
      "           GeoJSON (a Polygon, or a Feature with one) or DXF (a drawing of one room); or\n"
      "           @- for standard input. Distances run straight across the floor: a column does\n"
      "           not block, a hole is no floor\n"
      "  FILE     rooms, one a line of CSV with the header name,range,length,breadth and the\n"
      "           optional columns clearance, pattern, rule, ceiling and listed_spacing, a rule\n"
      "           in place of the range (rectangles, laid out in rows in the drawings); or a\n"
      "           GeoJSON FeatureCollection of Polygons with the properties name, range and the\n"
      "           optional clearance, pattern, rule, ceiling and listed_spacing (rooms of any\n"
      "           shape, where they stand); or a DXF drawing (PLAN.dxf): every closed outline\n"
      "           on the rooms' layer (see --layer) a room, the outlines inside it its holes,\n"
      "           the TEXT or MTEXT inside it its name, arcs followed to within 1 cm from outside\n"
      "           (sensors keep 1 cm more from the walls), in the drawing's units ($INSUNITS, or\n"
      "           --units). A room's own values override the options; RANGE is the range of\n"
      "           the rooms that give none\n\n";
  return text;
}

// One option's lines of --help: its names and value, then what it does, its choices and its
// default, wrapped at 92 columns under the start of the description.
std::string option_lines(const OptionInfo& known) {
  std::string left = known.short_name != 0 ? std::string{'-', known.short_name} + ", " : "";
  left += known.name;
  if (!known.value.empty()) left += " " + std::string(known.value);
  left.resize(std::max<std::size_t>(left.size() + 2, 23), ' ');
  std::string line = "  " + left + std::string(known.help);
  if (known.choices != nullptr) {
    const std::vector<std::string_view> choices = known.choices();
    line += ": " + either(choices, "or") + " (" +
            (known.default_note.empty() ? std::string(choices.front()) + " is the default"
                                        : "default: " + std::string(known.default_note)) +
            ")";
  }
  std::string text;
  const std::size_t indent = 2 + left.size();
  while (line.size() > 92) {
    const std::size_t space = line.rfind(' ', 92);
    if (space == std::string::npos || space <= indent) break;
    text += line.substr(0, space) + "\n";
    line = std::string(indent, ' ') + line.substr(space + 1);
  }
  return text + line + "\n";
}

std::string options_section() {
  std::string text = "Options:\n";
  for (const OptionInfo& known : option_table()) text += option_lines(known);
  return text;
}

// `name` padded with spaces to `width`, and its line of help.
std::string named_line(std::string_view name, std::size_t width, std::string_view help) {
  std::string line(name);
  line.resize(width, ' ');
  return "  " + line + std::string(help) + "\n";
}

std::string patterns_section() {
  std::string text = "\nPatterns:\n";
  for (const PatternInfo& pattern : pattern_table()) {
    text += named_line(pattern.name, 8, pattern.help);
  }
  return text;
}

// Two lines of a rule: its detectors, code and range, then its clearance and ceilings.
std::string rule_help_lines(const DetectorRule& rule) {
  std::string name(rule.name);
  name.resize(14, ' ');
  std::string text =
      "  " + name + std::string(rule.detectors) + " under " + std::string(rule.code) + ": ";
  text += rule.range.empty() ? "0.7 x the listed spacing, by the ceiling's height"
                             : "within " + std::string(rule.range) + " m";
  text +=
      ",\n                " + std::string(rule.clearance) + " m from walls, " +
      (rule.ceiling_limit.empty() ? "any ceiling"
                                  : "ceilings up to " + std::string(rule.ceiling_limit) + " m") +
      "\n";
  return text;
}

std::string rules_section() {
  std::string text =
      "\nRules (--rule; --rules prints their figures with the clause each comes from):\n";
  for (const DetectorRule& rule : detector_rules()) text += rule_help_lines(rule);
  text +=
      "  A rule sets the range and the clearance. The figures are the codes' as public guides\n"
      "  quote them: check them against the edition you work to; the program does not certify\n";
  return text;
}

std::string formats_section() {
  std::string text = "\nFormats:\n";
  for (const Format& format : formats()) text += named_line(format.name, 8, format.help);
  return text;
}

// The drawing's limits, the file of sensors, the exit status and examples.
std::string closing() {
  const std::string text =
      "\nThe svg plan draws coverage circles for up to " + std::to_string(svg::max_circles) +
      " sensors and marks for up to " + std::to_string(svg::max_marks) +
      ".\n\n"
      "Sensors:\n"
      "  FILE     the sensors already in the room, one x,y a line in metres (a header line,\n"
      "           blank lines and CR LF allowed), or the JSON this program writes; at most\n"
      "           " +
      std::to_string(max_given_sensors) + " sensors in " +
      std::to_string(max_sensor_file_bytes >> 20) +
      " MiB. A rectangle's x runs along its longer side\n"
      "           from (0, 0), as in its plan; a room's coordinates are the building's. A\n"
      "           sensor outside the room is refused with its line\n\n"
      "Exit status:\n"
      "  0  success\n"
      "  1  the output could not be written\n"
      "  2  a usage error, or values that are refused: not numbers, too large, negative, a\n"
      "     range of 0, too many sensors, not enough memory, a room that cannot be read;\n"
      "     with --rooms, a file that cannot be read or holds no header or no features,\n"
      "     or a drawing that gives no rooms\n"
      "  3  with --rooms, some rooms failed (each is named on standard error with its line\n"
      "     or feature); every other room was answered\n\n"
      "Examples:\n"
      "  $ sensor-grid 3 10 6\n"
      "  $ sensor-grid 3 10 6 --format csv > sensors.csv\n"
      "  $ sensor-grid 5.3 40 25 --pattern best --format json\n"
      "  $ sensor-grid 3 10 6 --format svg > plan.svg\n"
      "  $ sensor-grid 5.3 40 25 --compare\n"
      "  $ sensor-grid 7.5 --room 'POLYGON((0 0, 12 0, 12 8, 6 8, 6 14, 0 14, 0 0))'\n"
      "  $ sensor-grid 5.3 --room @hall.geojson --clearance 0.5 --format svg > hall.svg\n"
      "  $ sensor-grid --rooms floor.geojson --pattern best\n"
      "  $ sensor-grid --rooms rooms.csv --format dxf > floor.dxf\n"
      "  $ sensor-grid 3 --rooms plan.dxf --layer A-AREA --format dxf > sensors.dxf\n"
      "  $ sensor-grid 7.5 30 20 --sensors ceiling.csv --pattern best --format svg > gaps.svg\n"
      "  $ sensor-grid --rule bs5839-smoke --ceiling 3 30 20\n"
      "  $ sensor-grid --rule nfpa72-heat --listed-spacing 15.24 --ceiling 4.2 --room @hall.wkt\n";
  return text;
}

// An option in the usage line: " [--name VALUE]", with its choices for a value.
std::string usage_entry(const OptionInfo& known) {
  std::string entry = " [" + std::string(known.name);
  if (known.choices != nullptr) {
    std::string choices;
    for (const std::string_view choice : known.choices()) {
      choices += (choices.empty() ? "" : "|") + std::string(choice);
    }
    entry += " " + choices;
  } else if (!known.value.empty()) {
    entry += " " + std::string(known.value);
  }
  return entry + "]";
}

}  // namespace

std::string usage_line(const Arguments& arguments) {
  if (arguments.floor) return "Usage: " + std::string(floor_form);
  std::string line = "Usage: sensor-grid RANGE";
  for (const OptionInfo& known : option_table()) {
    if (known.usage == Usage::alternative) {
      line +=
          " (LENGTH BREADTH | " + std::string(known.name) + " " + std::string(known.value) + ")";
    }
  }
  for (const OptionInfo& known : option_table()) {
    if (known.usage == Usage::optional) line += usage_entry(known);
  }
  return line;
}

std::string help_text() {
  return opening() + options_section() + patterns_section() + rules_section() + formats_section() +
         closing();
}

}  // namespace sensor_grid
