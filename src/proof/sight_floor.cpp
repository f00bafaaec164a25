#include "proof/sight_floor.h"

#include "proof/kth_floor.h"

namespace sensor_grid::exact {

Candidate worst_kth_in_sight(const SightObstacles& obstacles, std::span<const IntPoint> sites,
                             int k, double reach) {
  static_cast<void>(reach);
  return worst_kth_on_floor(obstacles.floor, sites, k);
}

}  // namespace sensor_grid::exact
