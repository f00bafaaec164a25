#pragma once

#include "core/room.h"

namespace sensor_grid::testing {

inline Room office() {
  // An L-shaped office with a column, where it stands in the building.
  Polygon shape;
  shape.outline = {{100, 50}, {112, 50}, {112, 58}, {106, 58}, {106, 64}, {100, 64}};
  shape.holes = {{{102, 52}, {102, 53}, {103, 53}, {103, 52}}};
  return Room::polygon(shape);
}

}  // namespace sensor_grid::testing
