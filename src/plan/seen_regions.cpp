#include "plan/seen_regions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/exact_geometry.h"
#include "sight/obstacles.h"
#include "sight/visibility.h"

namespace sensor_grid {
namespace {

using exact::IntPoint;
using exact::IntSegment;

// The mesh: point p stands at mesh point (p - corner) / step, rounded.
struct Mesh {
  Point corner;
  double step = 1.0;

  IntPoint snap(Point p) const {
    return {static_cast<std::int32_t>(std::nearbyint((p.x - corner.x) / step)),
            static_cast<std::int32_t>(std::nearbyint((p.y - corner.y) / step))};
  }
  Point metres(double x, double y) const { return {corner.x + x * step, corner.y + y * step}; }
};

// The finest power-of-two step that holds `box` within 2^30 mesh steps a side.
Mesh mesh_of(const Box& box) {
  const double extent = std::max({box.x1 - box.x0, box.y1 - box.y0, 0x1p-100});
  return {{box.x0, box.y0}, std::ldexp(1.0, std::ilogb(extent) + 1 - 30)};
}

exact::IntPolygon snapped_floor(const Polygon& shape, const Mesh& mesh) {
  exact::IntPolygon floor;
  const auto add = [&](const Ring& ring) {
    for (const Point& p : ring) floor.corners.push_back(mesh.snap(p));
    floor.ring_ends.push_back(floor.corners.size());
  };
  add(shape.outline);
  for (const Ring& hole : shape.holes) add(hole);
  return floor;
}

// The sign of the turn from a to b to c, exactly.
int turn(IntPoint a, IntPoint b, IntPoint c) {
  const exact::int128 value =
      exact::int128{b.x - a.x} * (c.y - a.y) - exact::int128{b.y - a.y} * (c.x - a.x);
  return (value > 0) - (value < 0);
}

// Where segment s crosses segment t at a point inside both, rounded to the mesh; none when they
// do not.
std::optional<IntPoint> crossing(const IntSegment& s, const IntSegment& t) {
  const int s_a = turn(s.a, s.b, t.a);
  const int s_b = turn(s.a, s.b, t.b);
  const int t_a = turn(t.a, t.b, s.a);
  const int t_b = turn(t.a, t.b, s.b);
  if (s_a * s_b >= 0 || t_a * t_b >= 0) return std::nullopt;
  const double ax = s.a.x;
  const double ay = s.a.y;
  const double dx = static_cast<double>(s.b.x) - ax;
  const double dy = static_cast<double>(s.b.y) - ay;
  const double ex = static_cast<double>(t.b.x) - t.a.x;
  const double ey = static_cast<double>(t.b.y) - t.a.y;
  const double along = ((t.a.x - ax) * ey - (t.a.y - ay) * ex) / (dx * ey - dy * ex);
  return IntPoint{static_cast<std::int32_t>(std::nearbyint(ax + along * dx)),
                  static_cast<std::int32_t>(std::nearbyint(ay + along * dy))};
}

// The walls on the mesh, each cut where another crosses it, pieces of no length left out.
std::vector<IntSegment> cut_walls(std::span<const WallSegment> walls, const Mesh& mesh) {
  std::vector<IntSegment> snapped;
  for (const WallSegment& wall : walls) {
    const IntSegment s{mesh.snap(wall.from), mesh.snap(wall.to)};
    if (s.a != s.b) snapped.push_back(s);
  }
  // By their least x, so that each meets only those that start before it ends.
  std::sort(snapped.begin(), snapped.end(), [](const IntSegment& s, const IntSegment& t) {
    return std::min(s.a.x, s.b.x) < std::min(t.a.x, t.b.x);
  });
  std::vector<std::vector<IntPoint>> cuts(snapped.size());
  for (std::size_t i = 0; i < snapped.size(); ++i) {
    const std::int32_t end = std::max(snapped[i].a.x, snapped[i].b.x);
    for (std::size_t j = i + 1;
         j < snapped.size() && std::min(snapped[j].a.x, snapped[j].b.x) <= end; ++j) {
      if (const std::optional<IntPoint> p = crossing(snapped[i], snapped[j])) {
        cuts[i].push_back(*p);
        cuts[j].push_back(*p);
      }
    }
  }
  std::vector<IntSegment> pieces;
  for (std::size_t i = 0; i < snapped.size(); ++i) {
    const IntSegment& s = snapped[i];
    std::vector<IntPoint>& points = cuts[i];
    const auto along = [&](IntPoint p) {
      return exact::int128{p.x - s.a.x} * (s.b.x - s.a.x) +
             exact::int128{p.y - s.a.y} * (s.b.y - s.a.y);
    };
    std::sort(points.begin(), points.end(),
              [&](IntPoint p, IntPoint q) { return along(p) < along(q); });
    IntPoint from = s.a;
    points.push_back(s.b);
    for (const IntPoint to : points) {
      if (to != from) pieces.push_back({from, to});
      from = to;
    }
  }
  return pieces;
}

}  // namespace

std::vector<Ring> seen_regions(const Room& room, std::span<const Sensor> sensors) {
  std::vector<Ring> rings(sensors.size());
  if (!room.sight()) {
    std::fill(rings.begin(), rings.end(), room.shape().outline);
    return rings;
  }
  const Mesh mesh = mesh_of(room.bounds());
  const exact::SightObstacles obstacles{snapped_floor(room.shape(), mesh),
                                        cut_walls(room.walls(), mesh)};
  const Box box = room.bounds();
  for (std::size_t k = 0; k < sensors.size(); ++k) {
    const Sensor s = sensors[k];
    if (!(s.x >= box.x0 && s.x <= box.x1 && s.y >= box.y0 && s.y <= box.y1)) continue;
    const exact::VisibilityPolygon region =
        exact::visibility_polygon(obstacles, mesh.snap({sensors[k].x, sensors[k].y}));
    Ring& ring = rings[k];
    ring.reserve(region.boundary.size());
    for (const exact::SightVertex& corner : region.boundary) {
      const Point p = mesh.metres(corner.x, corner.y);
      if (ring.empty() || ring.back() != p) ring.push_back(p);
    }
    if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
  }
  return rings;
}

}  // namespace sensor_grid
