#include "input/wall_lines.h"

#include "core/text.h"

namespace sensor_grid {

std::string too_many_wall_points() {
  return "the walls have more than " + with_thousands(max_wall_points) +
         " points, the most they may have";
}

std::string wall_name(std::size_t line) { return "wall " + std::to_string(line + 1); }

std::string wall_name(const LinesReading& lines, std::size_t k) {
  return k < lines.names.size() ? lines.names[k] : wall_name(k);
}

}  // namespace sensor_grid
