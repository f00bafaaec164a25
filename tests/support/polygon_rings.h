#pragma once

// Rings and walls for the tests of rooms of any shape.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

#include "core/geometry.h"
#include "core/sensor.h"

namespace sensor_grid::testing {

// A square column of side 0.6 m centred on (x, y): a hole, clockwise.
inline Ring column(double x, double y) {
  return {{x - 0.3, y - 0.3}, {x - 0.3, y + 0.3}, {x + 0.3, y + 0.3}, {x + 0.3, y - 0.3}};
}

// A regular polygon of `corners` about (cx, cy), its corners rounded to single precision.
inline Ring regular(int corners, double cx, double cy, double radius) {
  Ring ring;
  for (int k = 0; k < corners; ++k) {
    const double angle = 2.0 * std::numbers::pi * k / corners;
    ring.push_back({static_cast<float>(cx + radius * std::cos(angle)),
                    static_cast<float>(cy + radius * std::sin(angle))});
  }
  return ring;
}

inline Ring rectangle(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// The shortest distance from `p` to any wall of `shape`, in long double.
inline long double nearest_wall(const Polygon& shape, Sensor sensor) {
  long double nearest = std::numeric_limits<long double>::infinity();
  const long double px = sensor.x;
  const long double py = sensor.y;
  const auto ring_walls = [&](const Ring& ring) {
    for (std::size_t k = 0; k < ring.size(); ++k) {
      const long double ax = ring[k].x, ay = ring[k].y;
      const long double bx = ring[(k + 1) % ring.size()].x, by = ring[(k + 1) % ring.size()].y;
      const long double ux = bx - ax, uy = by - ay;
      long double t = ((px - ax) * ux + (py - ay) * uy) / (ux * ux + uy * uy);
      t = std::clamp(t, 0.0L, 1.0L);
      nearest = std::min(nearest, std::hypot(ax + t * ux - px, ay + t * uy - py));
    }
  };
  ring_walls(shape.outline);
  for (const Ring& hole : shape.holes) ring_walls(hole);
  return nearest;
}

}  // namespace sensor_grid::testing
