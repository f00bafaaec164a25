#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/room.h"

namespace sensor_grid {

// The lines of walls as a text gives them, before any check: each line's coordinates as the
// decimals typed, x then y, point by point, in the order given; or, when the text cannot be
// read, why not in one line. A line given EMPTY has no decimals.
struct LinesReading {
  std::vector<std::vector<std::string>> lines;
  std::string refusal;
  // What messages call each line, where a drawing names them ("the LINE 2A at line 40"); empty
  // for lines called "wall K".
  std::vector<std::string> names;
};

// The most points the walls may have, all lines together.
inline constexpr std::size_t max_wall_points = max_room_corners;

// Counts the points of walls as they are read against max_wall_points.
class WallPointCount {
 public:
  // Counts one more point; false once there are more than max_wall_points.
  bool add() { return ++points_ <= max_wall_points; }

 private:
  std::size_t points_ = 0;
};

// The refusal of walls of more than max_wall_points points.
std::string too_many_wall_points();

// "wall K" for the line at index K - 1, as messages name the lines.
std::string wall_name(std::size_t line);

// What messages call line `k` of `lines`: its name from a drawing, else wall_name(k).
std::string wall_name(const LinesReading& lines, std::size_t k);

}  // namespace sensor_grid
