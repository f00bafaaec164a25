#pragma once

#include <vector>

#include "core/room.h"
#include "core/sensor.h"

namespace sensor_grid::testing {

// The uncovered area by a fine grid of sample points, each standing for its little square.
inline double sampled_uncovered_area(const Room& room, const std::vector<Sensor>& sensors,
                                     double r) {
  const Box box = room.bounds();
  constexpr int steps = 1500;
  const double dx = (box.x1 - box.x0) / steps;
  const double dy = (box.y1 - box.y0) / steps;
  double area = 0.0;
  for (int i = 0; i < steps; ++i) {
    for (int j = 0; j < steps; ++j) {
      const Point p{box.x0 + (i + 0.5) * dx, box.y0 + (j + 0.5) * dy};
      if (!room.contains(p)) continue;
      bool covered = false;
      for (const Sensor& s : sensors) {
        if ((p.x - s.x) * (p.x - s.x) + (p.y - s.y) * (p.y - s.y) <= r * r) {
          covered = true;
          break;
        }
      }
      if (!covered) area += dx * dy;
    }
  }
  return area;
}

}  // namespace sensor_grid::testing
