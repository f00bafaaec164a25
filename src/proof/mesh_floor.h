#pragma once

#include <cstddef>
#include <vector>

#include "core/exact_geometry.h"

namespace sensor_grid::exact {

// The floor of a polygon on the mesh, for telling exactly whether a point lies on it: the
// points that a ray crosses the walls an odd number of times from, and the walls themselves.
// The walls are sorted into horizontal bands, so that a point is tested against the walls of
// its band only.
class MeshFloor {
 public:
  explicit MeshFloor(const IntPolygon& polygon);

  // Whether the point a + (ux, uy) / d lies on the floor, for d > 0 and every value below
  // 2^102 in magnitude. A point on a wall may be taken either way.
  bool contains(const IntPoint& a, int128 ux, int128 uy, int128 d) const;

 private:
  std::size_t band_of(double y) const;

  double y0_ = 0.0;
  double height_ = 1.0;
  std::int32_t x0_ = 0;
  std::int32_t y_low_ = 0;
  std::int32_t x1_ = 0;
  std::int32_t y_high_ = 0;
  std::vector<std::size_t> start_;  // band k's walls are walls_[start_[k], start_[k + 1])
  std::vector<std::pair<IntPoint, IntPoint>> walls_;
};

}  // namespace sensor_grid::exact
