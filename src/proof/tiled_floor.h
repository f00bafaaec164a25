#pragma once

#include <vector>

#include "core/exact_geometry.h"

namespace sensor_grid::exact {

// The point of the polygon's floor farthest from its nearest site: the farthest point of its
// walls, as worst_on_walls finds it, or the farthest vertex of the sites' Voronoi diagram on the
// floor if that is farther. With many sites the floor is cut into tiles, as a box is, and the
// walls are measured with the sites near them only; of equal points, the one kept may then
// differ. `sites` are distinct, at least one.
Candidate worst_on_floor(const IntPolygon& polygon, std::vector<IntPoint> sites);

}  // namespace sensor_grid::exact
