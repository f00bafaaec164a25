#include "input/rings.h"

#include "core/text.h"

namespace sensor_grid {

std::string too_many_corners() {
  return "the room has more than " + with_thousands(max_room_corners) +
         " corners, the most it may have";
}

std::string ring_name(std::size_t ring) {
  return ring == 0 ? "the outline" : "hole " + std::to_string(ring);
}

}  // namespace sensor_grid
