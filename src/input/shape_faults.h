#pragma once

#include <string>

#include "input/room_corners.h"

namespace sensor_grid::shape {

// Why Boost.Geometry finds `shape.polygon` invalid, told in terms of the rings as given: where
// walls cross or touch, a spike, a hole outside the outline or inside another; empty when it
// is valid.
std::string polygon_fault(const CornerRings& shape);

}  // namespace sensor_grid::shape
