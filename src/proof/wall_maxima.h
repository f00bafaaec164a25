#pragma once

#include "core/exact_geometry.h"
#include "proof/site_tree.h"

namespace sensor_grid::exact {

// The point of the polygon's walls, outline and holes, farthest from its nearest site: the
// largest of the corners and of the points where a wall crosses the perpendicular bisector of
// two sites whose cells meet there. Every wall is measured whole, whatever lies on either side
// of it. Exact in integers up to the last square root; never below the true value, even if the
// tree's rounding left out a site that matters.
Candidate worst_on_walls(const IntPolygon& polygon, const SiteTree& sites);

}  // namespace sensor_grid::exact
