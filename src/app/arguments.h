#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/formats.h"
#include "patterns/pattern.h"

namespace sensor_grid {

// What the command line asks for.
struct Arguments {
  // RANGE, LENGTH and BREADTH as typed; RANGE alone for a room given with --room, and with
  // --rooms, where it is the range of the rooms that give none.
  std::vector<std::string> values;
  // The room as given to --room: WKT, or @FILE, or @- for standard input.
  std::optional<std::string> room;
  // The file of rooms given to --rooms, "-" for standard input.
  std::optional<std::string> rooms;
  // The rooms planned at once, from --jobs; 0 for one a core.
  unsigned jobs = 0;
  // The file of sensors given to --sensors, "-" for standard input.
  std::optional<std::string> sensors;
  // The clearance from the walls as typed, if given.
  std::optional<std::string> clearance;
  // How many sensors must reach every point of the floor, from --cover.
  int cover = 1;
  // The walls given to --walls: WKT, GeoJSON, @FILE or @- for standard input.
  std::optional<std::string> walls;
  // Sensors cover only what they see, from --sight or --walls.
  bool sight = false;
  // The detector code's rule named by --rule, in place of RANGE and the clearance; with --rooms,
  // for the rooms that carry neither a range nor a rule.
  std::optional<std::string> rule;
  // The ceiling height and the detector's listed spacing for the rule, as typed.
  std::optional<std::string> ceiling;
  std::optional<std::string> listed_spacing;
  // How a DXF drawing is read: the layer of the rooms, the layer of their names, and its unit
  // (one of unit_choice_names).
  std::optional<std::string> layer;
  std::optional<std::string> names_layer;
  std::optional<std::string> units;
  // The layer of the walls in a DXF drawing given to --walls.
  std::optional<std::string> walls_layer;
  const Format* format = &formats().front();
  // The grid by default, the best pattern for a room of any shape or with a clearance.
  Pattern pattern = Pattern::grid;
  // --pattern was given; else a floor's rooms take the grid or the best pattern each.
  bool pattern_given = false;
  bool compare = false;
  bool help = false;
  bool version = false;
  // --rules: print the table of the rules' figures and exit.
  bool rules = false;
  // --rooms was typed, whether or not the rest of the line could be read.
  bool floor = false;
  // Why the arguments cannot be used, in a sentence without a line end; empty when they can.
  std::string error;
};

// The first of --layer, --names-layer and --units that the arguments give, which only a DXF
// drawing of the rooms takes; empty when they give none. --units serves a drawing of the walls
// too, and is left out when --walls is given.
std::string_view drawing_option(const Arguments& arguments);

// Why --walls-layer or --units serve nothing once the walls are read: --walls-layer when the
// walls are not a DXF drawing, --units when neither they nor the rooms are; empty when both
// serve or were not given.
std::string walls_drawing_error(const Arguments& arguments, bool walls_drawing, bool rooms_drawing);

// Reads the arguments after the program's name. Every argument that is not an option is a
// value, "-1", "-.5" and "-inf" included, and after "--" every argument is. Errors name the
// arguments as they were typed, in their order.
Arguments parse_arguments(std::span<const std::string> args);

// "Usage: ..." in one line: for one room, from the tables of options, formats and patterns; for
// the rooms of a floor when `arguments` hold --rooms, as the help shows that form.
std::string usage_line(const Arguments& arguments);

// The whole of --help.
std::string help_text();

}  // namespace sensor_grid
