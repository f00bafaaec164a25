#include "app/option_table.h"

#include <iterator>

#include "app/choice_names.h"

namespace sensor_grid {
namespace {

constexpr OptionInfo options[] = {
    {Option::room, "--room", 'r', "ROOM", "a room of any shape, in place of LENGTH and BREADTH",
     nullptr, "a polygon in WKT, @FILE or @-", Usage::alternative},
    {Option::rooms, "--rooms", 0, "FILE",
     "every room of FILE, CSV or GeoJSON (- for standard input), in place of the values", nullptr,
     "a file of rooms, or - for standard input", Usage::hidden},
    {Option::jobs, "--jobs", 'j', "N", "with --rooms, plan N rooms at once (default: one a core)",
     nullptr, "a number of rooms of at least 1", Usage::hidden},
    {Option::sensors, "--sensors", 's', "FILE",
     "check the sensors in FILE; with --pattern best, add the fewest needed", nullptr,
     "a file of sensors (CSV x,y or JSON), or - for standard input", Usage::hidden},
    {Option::pattern, "--pattern", 'p', "PATTERN", "how to place the sensors", pattern_names, "",
     Usage::optional, "grid for a rectangle, best with --room or --clearance"},
    {Option::format, "--format", 'f', "FORMAT", "what to write", format_names, "", Usage::optional},
    {Option::clearance, "--clearance", 'c', "D",
     "keep each sensor at least D metres from every wall (not in the grid)", nullptr,
     "a distance in metres", Usage::optional},
    {Option::cover, "--cover", 0, "K",
     "every point of the floor within range of at least K sensors (default 1)", nullptr,
     "a whole number of sensors of at least 1", Usage::hidden},
    {Option::walls, "--walls", 0, "WALLS",
     "inner walls that block sight, in the room's coordinates: a LINESTRING or MULTILINESTRING "
     "in WKT, or GeoJSON, or @FILE, or @- for standard input (implies --sight)",
     nullptr, "walls in WKT or GeoJSON, @FILE or @-", Usage::hidden},
    {Option::sight, "--sight", 0, "",
     "a sensor covers only the points it sees: the outline, the holes and the walls block; a "
     "line of sight that grazes a corner or runs along a wall counts as in sight",
     nullptr, "", Usage::hidden},
    {Option::rule, "--rule", 0, "NAME",
     "in place of RANGE: the range and the clearance of a detector code's rule (see Rules)",
     rule_names, "", Usage::hidden, "the RANGE typed"},
    {Option::ceiling, "--ceiling", 0, "H",
     "the ceiling's height in metres, which the rule checks (and NFPA 72's heat rule needs)",
     nullptr, "a height in metres", Usage::hidden},
    {Option::listed_spacing, "--listed-spacing", 0, "S",
     "the heat detector's listed spacing in metres, for nfpa72-heat", nullptr,
     "a spacing in metres", Usage::hidden},
    {Option::layer, "--layer", 0, "NAME",
     "with a DXF drawing, the layer of the rooms' outlines (default: the one layer named for "
     "rooms, as ROOMS, SPACES or A-AREA)",
     nullptr, "a layer's name", Usage::hidden},
    {Option::names_layer, "--names-layer", 0, "NAME",
     "with a DXF drawing, the layer of the texts that name the rooms (default: every layer)",
     nullptr, "a layer's name", Usage::hidden},
    {Option::walls_layer, "--walls-layer", 0, "NAME",
     "with a DXF drawing given to --walls, the layer of the walls' lines and polylines "
     "(default: the one layer named for walls, as WALLS, A-WALL or PARTITIONS)",
     nullptr, "a layer's name", Usage::hidden},
    {Option::units, "--units", 0, "UNIT", "with a DXF drawing, its unit, over the one it gives",
     unit_choice_names, "", Usage::hidden, "the drawing's, else m"},
    {Option::compare, "--compare", 0, "",
     "every pattern side by side: sensors, worst distance and time", nullptr, "", Usage::optional},
    {Option::rules, "--rules", 0, "", "print the rules' figures and their sources, and exit",
     nullptr, "", Usage::hidden},
    {Option::help, "--help", 'h', "", "print this help and exit", nullptr, "", Usage::hidden},
    {Option::version, "--version", 0, "", "print the version and exit", nullptr, "", Usage::hidden},
};

static_assert(std::size(options) == option_count);

}  // namespace

std::span<const OptionInfo> option_table() { return options; }

const OptionInfo* find_option(std::string_view name) {
  for (const OptionInfo& known : options) {
    if (known.name == name || (known.short_name != 0 && name.size() == 2 && name[0] == '-' &&
                               name[1] == known.short_name)) {
      return &known;
    }
  }
  return nullptr;
}

}  // namespace sensor_grid
