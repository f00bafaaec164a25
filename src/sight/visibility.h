#pragma once

#include <optional>
#include <vector>

#include "core/exact_geometry.h"
#include "sight/obstacles.h"

namespace sensor_grid::exact {

// A corner of the region seen from a viewpoint: `through` itself, or, given `hit`, the point
// where the ray from the viewpoint through `through` meets the line of `hit`. `x` and `y`
// approximate it in mesh units, for drawing.
struct SightVertex {
  IntPoint through;
  std::optional<IntSegment> hit;
  double x = 0.0;
  double y = 0.0;
};

// The region of the floor seen from `viewpoint`: its boundary counterclockwise around the
// viewpoint, in angular order, with zero-width spikes where sight runs past walls' ends; empty
// when the viewpoint is off the floor. The viewpoint itself is a corner where it stands on the
// floor's boundary.
struct VisibilityPolygon {
  IntPoint viewpoint;
  std::vector<SightVertex> boundary;
};

// A point as x / denominator, y / denominator, with a positive denominator.
struct RationalPoint {
  int128 x = 0;
  int128 y = 0;
  int128 denominator = 1;
};

// The vertex exactly, seen from `viewpoint`.
RationalPoint exact_point(IntPoint viewpoint, const SightVertex& vertex);

// The region of the floor that `viewpoint` sees, by a rotational sweep in O(n log n) for n
// obstacles.
VisibilityPolygon visibility_polygon(const SightObstacles& obstacles, IntPoint viewpoint);

// Whether `point` lies in the closed region, exactly, from the boundary alone.
bool in_region(const VisibilityPolygon& region, IntPoint point);

}  // namespace sensor_grid::exact
