#pragma once

#include <vector>

#include "core/exact_geometry.h"
#include "sight/obstacles.h"
#include "sight/turns.h"

namespace sensor_grid::exact {

// A direction in which an edge of the floor leaves a point, and on which side of it the floor
// lies near the point: counterclockwise, or else clockwise.
struct BoundaryRay {
  Step along;
  bool floor_counterclockwise = false;
};

// Appends the rays at `q` of the floor's edge from `edge.a` to `edge.b` (floor on its left): one
// at an end, two inside, none off it.
void add_boundary_rays(IntPoint q, const IntSegment& edge, std::vector<BoundaryRay>& rays);

// The rays at `q` of all the floor's edges; none when `q` is off the boundary.
std::vector<BoundaryRay> boundary_rays(const IntPolygon& floor, IntPoint q);

// Whether the floor near a point of it holds the direction `d` turned by an infinitesimal angle,
// counterclockwise for `twist` 1, clockwise for -1, not at all for 0; `rays` are all the floor's
// edges at the point (none inside the floor). Along an edge is on the floor.
bool on_floor_towards(const std::vector<BoundaryRay>& rays, Step d, int twist);

// Whether `q` lies on the closed floor, its boundary included.
bool on_floor(const IntPolygon& floor, IntPoint q);

}  // namespace sensor_grid::exact
