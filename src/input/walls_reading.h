#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "core/geometry.h"
#include "core/room.h"
#include "core/walls.h"
#include "input/dxf_walls.h"
#include "input/wall_lines.h"

namespace sensor_grid {

// Walls read from text: their segments, or why the text does not give them.
struct WallsReading {
  std::vector<WallSegment> walls;
  // Empty when the walls were read; else what is wrong and where, on one line, in lower case
  // and without a full stop ("wall 3, from (12, 0) to (15, 0), lies outside the room").
  std::string refusal;
  // What standard error should say about a drawing the walls came from, one line each.
  std::vector<std::string> notes;
  // The walls came from a DXF drawing.
  bool drawing = false;

  bool ok() const { return refusal.empty(); }
};

// Reads inner walls and partitions of `room`, in metres in the coordinates the room was typed
// in, from WKT (a LINESTRING or a MULTILINESTRING) or GeoJSON (text that begins with "{": a
// LineString, a MultiLineString, a Feature with either, or a FeatureCollection of such
// Features). A geometry or a line given EMPTY (in GeoJSON, with no positions) is no walls.
// Every coordinate becomes the double nearest to its decimal less the room's origin, and must
// be finite and within single precision; a line needs two distinct points or more, at most
// max_wall_points in all. Each line is cut to the floor, its walls and holes' walls included,
// and must lie on it for more than a point. The segments come line by line in the order given,
// each line's along it, a segment of no length left out.
WallsReading read_walls(std::string_view text, const Room& room);

// The lines of walls in `text` (WKT or GeoJSON, as read_walls takes them) in the coordinates
// typed, not yet in any room's frame; or why the text gives none.
LinesReading read_wall_lines(std::string_view text);

// The walls of `lines` that lie on the floor of `room` for more than a point, cut to it, in its
// frame; sets touched[k] for each such line k, having sized `touched` to the lines. Refuses a
// line of fewer than two distinct points, as read_walls does; a line off the floor is no fault.
WallsReading walls_on_floor(const LinesReading& lines, const Room& room,
                            std::vector<bool>& touched);

// The refusal of line `k` of `lines` (not empty) when it lies in no room of a floor.
std::string wall_in_no_room(const LinesReading& lines, std::size_t k);

// What standard error says of `left_out` of the `total` lines of a drawing's walls that lie
// `where` ("outside the room", "on no room"): they are left out.
std::string walls_left_out(std::size_t left_out, std::size_t total, std::string_view where);

// Reads the walls given as a command-line argument: the text itself, "@FILE" from that file,
// "@-" from `in` (see read_argument_text); a DXF drawing's as wall_lines_of_drawing reads them
// with `options`, those that lie outside the room left out, with a note.
WallsReading read_walls_argument(std::string_view argument, std::istream& in, const Room& room,
                                 const DxfWallOptions& options = {});

}  // namespace sensor_grid
