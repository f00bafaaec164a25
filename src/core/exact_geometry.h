#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sensor_grid::exact {

__extension__ using int128 = __int128;
__extension__ using uint128 = unsigned __int128;

// A site snapped to the integer mesh on which the covering radius is computed exactly.
struct IntPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const IntPoint&, const IntPoint&) = default;
};

// A closed rectangle of the mesh, [x0, x1] x [y0, y1] with x0 <= x1 and y0 <= y1.
struct IntBox {
  std::int32_t x0 = 0;
  std::int32_t y0 = 0;
  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
};

// A polygon with holes on the mesh: its rings one after another, the outline first, each ring's
// corners in order without the first repeated. Corners may repeat and walls may cross.
struct IntPolygon {
  std::vector<IntPoint> corners;
  std::vector<std::size_t> ring_ends;  // ring k holds corners [ring_ends[k - 1], ring_ends[k])

  // Calls `visit(a, b)` for every wall, from corner a to corner b.
  template <typename Visit>
  void for_each_wall(Visit visit) const {
    std::size_t first = 0;
    for (const std::size_t end : ring_ends) {
      for (std::size_t k = first; k < end; ++k) {
        visit(corners[k], corners[k + 1 < end ? k + 1 : first]);
      }
      first = end;
    }
  }
};

// A point of a mesh box and its distance, in mesh units, to the nearest site, rounded up to a
// double: the true distance whenever that is a double. The point is only rounded to double
// precision.
struct Candidate {
  double distance = -1.0;
  double x = 0.0;
  double y = 0.0;
};

// Keeps the larger candidate; of two equal ones, the first.
inline void keep_larger(Candidate& worst, const Candidate& candidate) {
  if (candidate.distance > worst.distance) {
    worst = candidate;
  }
}

// Keeps the candidate at (x, y) if it is larger. `approximate` bounds its distance from above;
// `distance()` gives it rounded up exactly, and is asked only when the candidate may be larger.
template <typename Distance>
void consider(Candidate& worst, double approximate, double x, double y, Distance distance) {
  if (approximate > worst.distance) {
    keep_larger(worst, {distance(), x, y});
  }
}

// `value` raised by 2^-48 of itself: room for a few roundings to nearest in the steps that
// produced it, for positive normal values.
inline double raised(double value) { return value + value * 0x1p-48; }

}  // namespace sensor_grid::exact
