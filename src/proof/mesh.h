#pragma once

#include <limits>
#include <span>
#include <vector>

#include "core/exact_geometry.h"
#include "core/geometry.h"

namespace sensor_grid::exact {

// The largest mesh coordinate used, with room to spare below Boost's 2^31 - 1.
inline constexpr double mesh_limit = 0x1p31 - 64.0;
inline constexpr double smallest_step = 0x1p-1000;
// Beyond this the answer is taken as infinite.
inline constexpr double largest_half = 0x1p900;

// a - b = value + error exactly (Knuth's two-sum).
struct Difference {
  double value = 0.0;
  double error = 0.0;
};

Difference difference(double a, double b);

// The squared distance from `site` to the corner of the box farthest from it, to within a few
// roundings. Dropping sites never lowers the covering radius, so the bounds used to drop them
// need not be rigorous, only close.
double farthest_corner_squared(const Box& box, const Point& site);

// The smallest box that holds the outline of a room with at least one corner.
Box outline_bounds(const Polygon& room);

// The squared distance from `site` to the box, to within a few roundings.
double box_distance_squared(const Box& box, const Point& site);

// The mesh: real point p lies at mesh point (p - corner) / step - shift.
struct Snapping {
  double step = 1.0;
  double shift_x = 0.0;
  double shift_y = 0.0;
};

// The sites that may be nearest to some point of the box when the covering radius is at most
// `bound` (at least one), and the mesh that holds them and the box.
struct Relevant {
  std::span<const Point> sites;
  std::vector<Point> kept;  // holds `sites` when some were dropped
  Snapping snapping;
};

// Keeps in `relevant` the sites within about the square root of `bound_squared` of the box,
// and the finest mesh that holds them and the box in 32-bit integers; an infinite step when
// they lie too far apart for any.
void select_relevant(const Box& box, std::span<const Point> sites, double bound_squared,
                     Relevant& relevant);

// Snaps the points to their nearest mesh points, and returns how far the farthest moved, in
// mesh steps and rounded up.
double snap(std::span<const Point> points, const Box& box, const Snapping& snapping,
            std::vector<IntPoint>& snapped);

// A distance in mesh steps, rounded up, scaled to metres and rounded up again: `moved`
// (rounded up, in mesh steps) is what the mesh may have taken off. Exact when `moved` is 0 and
// the product is a normal double, or 0.
double to_metres(double distance, double moved, double step);

}  // namespace sensor_grid::exact
