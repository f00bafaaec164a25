#include "proof/sight_radius.h"

#include "proof/kth_radius.h"

namespace sensor_grid {

CoveringRadius sight_covering_radius(const Polygon& room, std::span<const WallSegment> walls,
                                     std::span<const Point> sites, int k, double reach) {
  static_cast<void>(walls);
  static_cast<void>(reach);
  return kth_covering_radius(room, sites, k);
}

}  // namespace sensor_grid
