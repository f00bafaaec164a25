#pragma once

#include <span>

#include "proof/exact_geometry.h"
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

}  // namespace sensor_grid::exact
