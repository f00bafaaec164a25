// The covering radius over a polygon with holes, on the integer mesh as for a box.
//
// The sites are snapped to the mesh as for a box, moving by at most d, and so are the
// polygon's corners, moving by at most e. Let P be the floor and P' the snapped polygon's
// floor: the points that a ray crosses its walls an odd number of times from, and its walls.
// As the corners slide in a straight line to their mesh points, every point of every wall
// moves by at most e; a point of P that is not in P' had a wall pass over it on the way, so it
// lies within e of a wall of P'. Inside one Voronoi cell of the snapped sites the distance to
// the nearest site is the distance to one point, a convex function, so its largest value over
// the cell's part of P' lies at a corner of that part: a Voronoi vertex in P', or a point of a
// wall of P'. Hence the covering radius of P is at most the largest of the walls' maxima and
// of the Voronoi vertices in P', all measured exactly, plus d + e; and by the same argument
// the other way, it is at least that largest value less d + e. Nothing here needs P' to be a
// simple polygon: rounding that makes walls cross costs nothing but the bound.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/exact_geometry.h"
#include "proof/covering_radius.h"
#include "proof/mesh.h"
#include "proof/tiled_floor.h"

namespace sensor_grid {
namespace {

using exact::Candidate;
using exact::IntPoint;
using exact::IntPolygon;
using exact::Relevant;
using exact::Snapping;

constexpr double infinity = std::numeric_limits<double>::infinity();

Box bounds_of(const Polygon& room) {
  const Point first = room.outline.front();
  Box box{first.x, first.y, first.x, first.y};
  const auto widen = [&](const Ring& ring) {
    for (const Point& p : ring) {
      box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
             std::max(box.y1, p.y)};
    }
  };
  widen(room.outline);
  for (const Ring& hole : room.holes) widen(hole);
  return box;
}

CoveringRadius solve(const Polygon& room, const Box& box, const Relevant& relevant) {
  const Snapping& snapping = relevant.snapping;
  std::vector<IntPoint> points;
  const double moved = exact::snap(relevant.sites, box, snapping, points);
  std::sort(points.begin(), points.end(), [](const IntPoint& a, const IntPoint& b) {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
  });
  points.erase(std::unique(points.begin(), points.end()), points.end());

  IntPolygon polygon;
  double shifted = exact::snap(room.outline, box, snapping, polygon.corners);
  polygon.ring_ends.push_back(polygon.corners.size());
  std::vector<IntPoint> ring;
  for (const Ring& hole : room.holes) {
    if (hole.empty()) continue;
    shifted = std::max(shifted, exact::snap(hole, box, snapping, ring));
    polygon.corners.insert(polygon.corners.end(), ring.begin(), ring.end());
    polygon.ring_ends.push_back(polygon.corners.size());
  }

  const Candidate worst = exact::worst_on_floor(polygon, std::move(points));

  const double slack = moved == 0 && shifted == 0 ? 0.0 : exact::raised(moved + shifted);
  const double distance = exact::to_metres(worst.distance, slack, snapping.step);
  const Point where{box.x0 + (worst.x + snapping.shift_x) * snapping.step,
                    box.y0 + (worst.y + snapping.shift_y) * snapping.step};
  return {distance, {std::clamp(where.x, box.x0, box.x1), std::clamp(where.y, box.y0, box.y1)}};
}

}  // namespace

CoveringRadius covering_radius(const Polygon& room, std::span<const Point> sites) {
  if (room.outline.empty()) {
    return {0.0, {}};
  }
  const Box box = bounds_of(room);
  if (sites.empty()) {
    return {infinity, {box.x0, box.y0}};
  }
  // The farthest corner of the bounding box from any one site bounds the covering radius.
  double bound_squared = infinity;
  for (const Point& site : sites) {
    bound_squared = std::min(bound_squared, exact::farthest_corner_squared(box, site));
  }
  Relevant relevant;
  exact::select_relevant(box, sites, bound_squared, relevant);
  if (relevant.sites.empty() || relevant.snapping.step == infinity) {
    return {infinity, {box.x0, box.y0}};
  }
  CoveringRadius worst = solve(room, box, relevant);

  // With the bound just proved, fewer sites may remain, on a finer mesh.
  Relevant fewer;
  exact::select_relevant(box, relevant.sites, worst.distance * worst.distance, fewer);
  if (!fewer.sites.empty() && fewer.snapping.step < relevant.snapping.step) {
    const CoveringRadius finer = solve(room, box, fewer);
    if (finer.distance < worst.distance) {
      worst = finer;
    }
  }
  return worst;
}

}  // namespace sensor_grid
