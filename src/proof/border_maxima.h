#pragma once

#include <cstdint>
#include <span>

#include "core/exact_geometry.h"
#include "proof/voronoi_vertices.h"

namespace sensor_grid::exact {

// The point of the border of `box` farthest from its nearest site, among the corners and the
// points where a wall crosses the perpendicular bisector of two sites whose cells meet there.
// `by_x` holds the distinct sites sorted by x, then y, and `by_y` the same sites sorted by y,
// then x; at least one site. Exact in integers up to the last square root.
Candidate worst_on_border(const IntBox& box, std::span<const IntPoint> by_x,
                          std::span<const IntPoint> by_y);

// Notes in `map` the same candidates as worst_on_border considers, every one, each with its
// distance bounded from above.
void note_border(const IntBox& box, std::span<const IntPoint> by_x, std::span<const IntPoint> by_y,
                 VertexMap& map);

// A stretch of a horizontal line y = `across` from x = `from` to x = `to`, or of a vertical line
// x = `across` from y = `from` to y = `to`; `from` <= `to`.
struct Stretch {
  std::int32_t across = 0;
  std::int32_t from = 0;
  std::int32_t to = 0;
  bool vertical = false;
};

// The point of the stretches farthest from its nearest site, among their ends and the points
// where they cross the perpendicular bisector of two sites whose cells meet there; `by_x` and
// `by_y` as for worst_on_border. Exact in integers up to the last square root.
Candidate worst_on_stretches(std::span<const Stretch> stretches, std::span<const IntPoint> by_x,
                             std::span<const IntPoint> by_y);

}  // namespace sensor_grid::exact
