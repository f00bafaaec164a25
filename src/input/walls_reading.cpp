#include "input/walls_reading.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/read_number.h"
#include "core/room_frame.h"
#include "input/geojson_lines.h"
#include "input/text_place.h"
#include "input/text_source.h"
#include "input/wall_cut.h"
#include "input/wall_lines.h"
#include "input/wkt_lines.h"

namespace sensor_grid {
namespace {

WallsReading refused(std::string refusal) {
  WallsReading reading;
  reading.refusal = std::move(refusal);
  return reading;
}

LinesReading no_lines(std::string refusal) {
  LinesReading reading;
  reading.refusal = std::move(refusal);
  return reading;
}

// A decimal of the walls in the room's frame: less `origin`, as the nearest double.
double in_frame(const std::string& decimal, double origin) {
  const std::string shifted = decimal_less(decimal, origin);
  float value = 0.0f;
  read_decimal(shifted, value);
  return nearest_double(shifted, value);
}

// The points of each line in the room's frame.
std::vector<std::vector<Point>> framed_lines(const LinesReading& lines, Point origin) {
  std::vector<std::vector<Point>> result;
  result.reserve(lines.lines.size());
  for (const std::vector<std::string>& decimals : lines.lines) {
    std::vector<Point>& points = result.emplace_back();
    points.reserve(decimals.size() / 2);
    for (std::size_t k = 0; k + 1 < decimals.size(); k += 2) {
      points.push_back({in_frame(decimals[k], origin.x), in_frame(decimals[k + 1], origin.y)});
    }
  }
  return result;
}

// Why line `k` cannot be a wall, or nothing; a line of no points is no wall and no fault.
std::string line_refusal(const std::vector<Point>& points, std::size_t k) {
  if (points.size() == 1) return wall_name(k) + " has fewer than two points";
  if (points.size() > 1 && std::all_of(points.begin(), points.end(),
                                       [&](const Point& p) { return p == points.front(); })) {
    return wall_name(k) + " has fewer than two distinct points";
  }
  return {};
}

std::string shown_float(float value) {
  char text[max_real_chars];
  return {text, format_shortest(text, value)};
}

// Why line `k`, whose decimals as typed are `decimals`, does not stand on the floor.
std::string off_floor(const LinesReading& lines, std::size_t k, bool meets, const Room& room) {
  const std::vector<std::string>& decimals = lines.lines[k];
  const auto typed = [&](std::size_t at) {
    return "(" + shown_number(decimals[at]) + ", " + shown_number(decimals[at + 1]) + ")";
  };
  std::string refusal = wall_name(lines, k) + ", from " + typed(0) + " to " +
                        typed(decimals.size() - 2) + ", " +
                        (meets ? "meets the room at a point only" : "lies outside the room");
  if (room.is_rectangle()) {
    refusal += ": the room runs from (0, 0) to (" + shown_float(room.length()) + ", " +
               shown_float(room.breadth()) + ") with x along the length";
  }
  return refusal;
}

// The pieces of the lines of `framed` that lie on the floor of `room`, in its frame, and each
// line's cut.
struct FloorPieces {
  std::vector<WallSegment> walls;
  std::vector<LineCut> cuts;
};

FloorPieces pieces_on_floor(const std::vector<std::vector<Point>>& framed, const Room& room) {
  FloorPieces result{{}, cut_to_floor(framed, room.typed_shape())};
  for (std::size_t k = 0; k < result.cuts.size(); ++k) {
    for (const std::vector<Point>& piece : result.cuts[k].pieces) {
      for (std::size_t p = 1; p < piece.size(); ++p) {
        if (piece[p - 1] != piece[p]) result.walls.push_back({piece[p - 1], piece[p], k + 1});
      }
    }
  }
  return result;
}

// Why some line of `framed` cannot be a wall; empty when none.
std::string lines_refusal(const std::vector<std::vector<Point>>& framed) {
  for (std::size_t k = 0; k < framed.size(); ++k) {
    if (std::string refusal = line_refusal(framed[k], k); !refusal.empty()) return refusal;
  }
  return {};
}

// The walls of `lines` on the floor of `room`; a line off the floor is refused, or, when
// `leave_off_floor`, counted in `left_out`.
WallsReading walls_of(const LinesReading& lines, const Room& room, bool leave_off_floor,
                      std::size_t& left_out) {
  const std::vector<std::vector<Point>> framed = framed_lines(lines, room.origin());
  if (std::string refusal = lines_refusal(framed); !refusal.empty()) return refused(refusal);
  FloorPieces pieces = pieces_on_floor(framed, room);
  for (std::size_t k = 0; k < framed.size(); ++k) {
    if (!framed[k].empty() && pieces.cuts[k].pieces.empty()) {
      if (!leave_off_floor) return refused(off_floor(lines, k, pieces.cuts[k].meets, room));
      ++left_out;
    }
  }
  WallsReading reading;
  reading.walls = std::move(pieces.walls);
  return reading;
}

}  // namespace

LinesReading read_wall_lines(std::string_view text) {
  // A byte order mark, as some editors write at the start of a file, is skipped.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
  if (start == std::string_view::npos) return no_lines("no walls were given: the text is empty");
  return text[start] == '{' ? read_geojson_lines(text) : read_wkt_lines(text, start);
}

WallsReading read_walls(std::string_view text, const Room& room) {
  const LinesReading lines = read_wall_lines(text);
  if (!lines.refusal.empty()) return refused(lines.refusal);
  std::size_t left_out = 0;
  return walls_of(lines, room, false, left_out);
}

WallsReading walls_on_floor(const LinesReading& lines, const Room& room,
                            std::vector<bool>& touched) {
  const std::vector<std::vector<Point>> framed = framed_lines(lines, room.origin());
  if (std::string refusal = lines_refusal(framed); !refusal.empty()) return refused(refusal);
  FloorPieces pieces = pieces_on_floor(framed, room);
  touched.resize(framed.size(), false);
  for (std::size_t k = 0; k < framed.size(); ++k) {
    if (!pieces.cuts[k].pieces.empty()) touched[k] = true;
  }
  WallsReading reading;
  reading.walls = std::move(pieces.walls);
  return reading;
}

std::string wall_in_no_room(const LinesReading& lines, std::size_t k) {
  const std::vector<std::string>& decimals = lines.lines[k];
  const auto typed = [&](std::size_t at) {
    return "(" + shown_number(decimals[at]) + ", " + shown_number(decimals[at + 1]) + ")";
  };
  return wall_name(lines, k) + ", from " + typed(0) + " to " + typed(decimals.size() - 2) +
         ", lies in no room";
}

std::string walls_left_out(std::size_t left_out, std::size_t total, std::string_view where) {
  return "of the drawing's " + std::to_string(total) + (total == 1 ? " wall, " : " walls, ") +
         std::to_string(left_out) + (left_out == 1 ? " lies " : " lie ") + std::string(where) +
         (left_out == 1 ? " and is left out" : " and are left out");
}

WallsReading read_walls_argument(std::string_view argument, std::istream& in, const Room& room,
                                 const DxfWallOptions& options) {
  TextReading text = read_argument_text(argument, in);
  if (!text.ok()) return refused(std::move(text.refusal));
  WallLinesRead lines = read_wall_lines_or_drawing(text.text, options);
  std::size_t left_out = 0;
  WallsReading walls = lines.lines.refusal.empty()
                           ? walls_of(lines.lines, room, lines.drawing, left_out)
                           : refused(lines.lines.refusal);
  walls.notes = std::move(lines.notes);
  if (walls.ok() && left_out > 0) {
    walls.notes.push_back(walls_left_out(left_out, lines.lines.lines.size(), "outside the room"));
  }
  walls.drawing = lines.drawing;
  return walls;
}

}  // namespace sensor_grid
