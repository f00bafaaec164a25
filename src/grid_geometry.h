#pragma once

#include <cstdint>

namespace sensor_grid::grid {

__extension__ using int128 = __int128;

// A site snapped to the integer grid on which the covering radius is computed exactly.
struct GridPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

// A closed rectangle of the grid, [x0, x1] x [y0, y1] with x0 <= x1 and y0 <= y1.
struct GridBox {
  std::int32_t x0 = 0;
  std::int32_t y0 = 0;
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
};

// A point of a grid box and an upper bound, in grid units, of its distance to the nearest
// site; the point is only rounded to double precision.
struct GridCandidate {
  double distance = -1.0;
  double x = 0.0;
  double y = 0.0;
};

inline void keep_larger(GridCandidate& worst, const GridCandidate& candidate) {
  if (candidate.distance > worst.distance) {
    worst = candidate;
  }
}

// `value` raised by 2^-48 of itself: room for a few roundings to nearest in the steps that
// produced it, for positive normal values.
inline double raised(double value) { return value + value * 0x1p-48; }

}  // namespace sensor_grid::grid
