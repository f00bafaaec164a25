#pragma once

#include <cstddef>

#include "core/geometry.h"

namespace sensor_grid {

// A straight piece of a wall that blocks sight, in metres in the room's frame (the
// coordinates typed less the room's origin), from one end to the other in the order given.
struct WallSegment {
  Point from;
  Point to;
  // The line of the text it comes from, counted from 1 over all the text's lines, as
  // messages name it ("wall 3").
  std::size_t wall = 0;

  friend bool operator==(const WallSegment&, const WallSegment&) = default;
};

}  // namespace sensor_grid
