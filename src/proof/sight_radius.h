#pragma once

#include <span>
#include <vector>

#include "core/geometry.h"
#include "core/walls.h"
#include "proof/covering_radius.h"

namespace sensor_grid {

// The largest distance from a point of the floor to its k-th nearest site in sight (k >= 1;
// sites that stand at one place count apart): a site sees a point when the segment between them
// stays on the floor and crosses no wall, the outline's and the holes' edges included; grazing
// a corner or running along a wall is in sight. Infinite where fewer than k sites see some point
// of the floor (or with fewer than k sites); 0 for a room without corners. The walls lie on the
// floor, in the room's coordinates. `reach` (metres, the sensors' range) only guides the work:
// the answer is the same for any reach, and cheapest when it is at least the answer. The bound
// is that of kth_covering_radius for the floor, the sites and the walls as snapped to its mesh.
CoveringRadius sight_covering_radius(const Polygon& room, std::span<const WallSegment> walls,
                                     std::span<const Point> sites, int k, double reach);

// Points of the floor, worst first and about one for each two sites' worth of it, whose k-th
// nearest site in sight lies beyond `reach` (metres) or which fewer than k sites see: none when
// every point is within reach of k sites in sight. Where to add sensors, not a proof.
std::vector<Point> sight_points_beyond(const Polygon& room, std::span<const WallSegment> walls,
                                       std::span<const Point> sites, int k, double reach);

}  // namespace sensor_grid
