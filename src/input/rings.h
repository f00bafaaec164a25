#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/room.h"

namespace sensor_grid {

// The rings of a polygon as a text gives them, before any check: the outline first, then the
// holes, each ring's corners in the order given with the closing corner included; or, when the
// text cannot be read, why not in one line.
struct RingsReading {
  std::vector<Ring> rings;
  std::string refusal;
  // Every coordinate's decimal as the text gives it: x then y, corner by corner, ring by ring.
  std::vector<std::string> decimals;
};

// Counts corners as rings are read against max_room_corners, leaving out one corner a ring (its
// closing repeat).
class CornerCount {
 public:
  // Counts one more corner; false once there are more than max_room_corners.
  bool add(bool first_of_ring) {
    corners_ += first_of_ring ? 0 : 1;
    return corners_ <= max_room_corners;
  }

 private:
  std::size_t corners_ = 0;
};

// The refusal of a room of more than max_room_corners corners.
std::string too_many_corners();

// "the outline" for ring 0, "hole K" for the others, as messages name rings.
std::string ring_name(std::size_t ring);

}  // namespace sensor_grid
