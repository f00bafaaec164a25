#include "proof/kth_radius.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

#include "core/exact_geometry.h"
#include "proof/kth_floor.h"
#include "proof/mesh.h"

namespace sensor_grid {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

}  // namespace

CoveringRadius kth_covering_radius(const Polygon& room, std::span<const Point> sites, int k) {
  if (room.outline.empty()) return {0.0, {}};
  const Box box = exact::outline_bounds(room);
  if (k < 1 || sites.size() < static_cast<std::size_t>(k)) return {infinity, {box.x0, box.y0}};

  // Any k sites are all within the farthest of their farthest corners from every point.
  std::vector<double> farthest;
  farthest.reserve(sites.size());
  for (const Point& site : sites) farthest.push_back(exact::farthest_corner_squared(box, site));
  const auto kth = farthest.begin() + (k - 1);
  std::nth_element(farthest.begin(), kth, farthest.end());

  exact::Relevant relevant;
  exact::select_relevant(box, sites, *kth, relevant);
  const exact::Snapping& snapping = relevant.snapping;
  if (relevant.sites.size() < static_cast<std::size_t>(k) || snapping.step == infinity) {
    return {infinity, {box.x0, box.y0}};
  }
  std::vector<exact::IntPoint> points;
  const double moved = exact::snap(relevant.sites, box, snapping, points);
  exact::IntPolygon polygon;
  double shifted = exact::snap(room.outline, box, snapping, polygon.corners);
  polygon.ring_ends.push_back(polygon.corners.size());
  std::vector<exact::IntPoint> ring;
  for (const Ring& hole : room.holes) {
    if (hole.empty()) continue;
    shifted = std::max(shifted, exact::snap(hole, box, snapping, ring));
    polygon.corners.insert(polygon.corners.end(), ring.begin(), ring.end());
    polygon.ring_ends.push_back(polygon.corners.size());
  }

  const exact::Candidate worst = exact::worst_kth_on_floor(polygon, points, k);
  const double slack = moved == 0 && shifted == 0 ? 0.0 : exact::raised(moved + shifted);
  const double distance = exact::to_metres(worst.distance, slack, snapping.step);
  const Point where{box.x0 + (worst.x + snapping.shift_x) * snapping.step,
                    box.y0 + (worst.y + snapping.shift_y) * snapping.step};
  return {distance, {std::clamp(where.x, box.x0, box.x1), std::clamp(where.y, box.y0, box.y1)}};
}

CoveringRadius kth_covering_radius(const Box& region, std::span<const Point> sites, int k) {
  Polygon room;
  room.outline = {{region.x0, region.y0},
                  {region.x1, region.y0},
                  {region.x1, region.y1},
                  {region.x0, region.y1}};
  return kth_covering_radius(room, sites, k);
}

}  // namespace sensor_grid
