#include "output/cover_words.h"

#include <cmath>

namespace sensor_grid {
namespace {

// 1st, 2nd, 3rd, 4th, ..., 11th, 12th, 13th, ..., 21st, ...
std::string ordinal(int n) {
  const int tens = n % 100;
  const char* suffix = tens >= 11 && tens <= 13 ? "th"
                       : n % 10 == 1            ? "st"
                       : n % 10 == 2            ? "nd"
                       : n % 10 == 3            ? "rd"
                                                : "th";
  return std::to_string(n) + suffix;
}

}  // namespace

std::string nearest_sensor(int cover) {
  return cover <= 1 ? "nearest sensor" : ordinal(cover) + " nearest sensor";
}

std::string of_sensors(int cover) {
  return cover <= 1 ? " of a sensor" : " of " + std::to_string(cover) + " sensors";
}

namespace {

// The lines of walls that lie on the room: its segments come line by line.
std::size_t wall_lines(const Room& room) {
  std::size_t lines = 0;
  std::size_t last = 0;
  for (const WallSegment& segment : room.walls()) {
    if (lines == 0 || segment.wall != last) ++lines;
    last = segment.wall;
  }
  return lines;
}

}  // namespace

std::string sight_words(const Room& room, int cover) {
  const std::size_t walls = wall_lines(room);
  std::string text = "Sight: walls and columns block (" +
                     (walls == 0 ? std::string("no inner walls")
                                 : std::to_string(walls) + (walls == 1 ? " wall" : " walls")) +
                     ")";
  if (cover > 1) text += "; every point in sight" + of_sensors(cover);
  return text;
}

std::string none_in_sight(int cover) {
  return "none in sight" + (cover > 1 ? of_sensors(cover) : std::string());
}

bool out_of_sight(const Room& room, float distance) { return room.sight() && std::isinf(distance); }

std::string sight_json(const Room& room) {
  if (!room.sight()) return {};
  return ", \"sight\": true, \"walls\": " + std::to_string(wall_lines(room));
}

}  // namespace sensor_grid
