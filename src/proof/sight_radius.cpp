#include "proof/sight_radius.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/exact_geometry.h"
#include "proof/mesh.h"
#include "proof/sight_floor.h"
#include "sight/local_floor.h"
#include "sight/turns.h"

namespace sensor_grid {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

// The point nearest to where two segments cross at a point inside both, if they do.
bool crossing(const exact::IntSegment& s, const exact::IntSegment& t, exact::IntPoint& at) {
  using exact::sign;
  using exact::turn;
  const int sa = sign(turn(s.a, s.b, t.a));
  const int sb = sign(turn(s.a, s.b, t.b));
  const int ta = sign(turn(t.a, t.b, s.a));
  const int tb = sign(turn(t.a, t.b, s.b));
  if (sa * sb >= 0 || ta * tb >= 0) return false;
  const double a = static_cast<double>(turn(t.a, t.b, s.a));
  const double b = static_cast<double>(turn(t.a, t.b, s.b));
  const double f = a / (a - b);
  at = {static_cast<std::int32_t>(std::llround(s.a.x + f * (static_cast<double>(s.b.x) - s.a.x))),
        static_cast<std::int32_t>(std::llround(s.a.y + f * (static_cast<double>(s.b.y) - s.a.y)))};
  return true;
}

// Walls that cross are cut where they cross, at the mesh point nearest to it, so that no two
// cross inside both.
std::vector<exact::IntSegment> cut_at_crossings(std::vector<exact::IntSegment> walls) {
  for (std::size_t i = 0; i < walls.size(); ++i) {
    for (std::size_t j = i + 1; j < walls.size(); ++j) {
      exact::IntPoint at;
      if (!crossing(walls[i], walls[j], at)) continue;
      const exact::IntSegment s = walls[i];
      const exact::IntSegment t = walls[j];
      walls[i] = {s.a, at};
      walls[j] = {t.a, at};
      walls.push_back({at, s.b});
      walls.push_back({at, t.b});
    }
  }
  std::erase_if(walls, [](const exact::IntSegment& w) { return w.a == w.b; });
  return walls;
}

// Whether the wall crosses an edge of the floor at a point inside both.
bool crosses_an_edge(const exact::IntSegment& wall, const exact::IntPolygon& floor) {
  bool crosses = false;
  exact::IntPoint at;
  floor.for_each_wall([&](exact::IntPoint a, exact::IntPoint b) {
    crosses = crosses || crossing(wall, {a, b}, at);
  });
  return crosses;
}

// The mesh point nearest to a fraction f of the way from a to b.
exact::IntPoint along(exact::IntPoint a, exact::IntPoint b, double f) {
  return {static_cast<std::int32_t>(std::llround(a.x + f * (static_cast<double>(b.x) - a.x))),
          static_cast<std::int32_t>(std::llround(a.y + f * (static_cast<double>(b.y) - a.y)))};
}

// Walls lie on the floor, cut to it before they were snapped; where snapping left an end just
// beyond an edge, the end comes back along the wall to the last mesh point on the floor from
// which the wall crosses no edge, and a wall left with none is dropped.
std::vector<exact::IntSegment> kept_on_floor(std::vector<exact::IntSegment> walls,
                                             const exact::IntPolygon& floor) {
  std::vector<exact::IntSegment> kept;
  for (exact::IntSegment wall : walls) {
    const auto fits = [&](const exact::IntSegment& w) {
      return exact::on_floor(floor, w.a) && exact::on_floor(floor, w.b) &&
             !crosses_an_edge(w, floor);
    };
    if (fits(wall)) {
      kept.push_back(wall);
      continue;
    }
    // Bisect each end inwards: the middle of a wall cut to the floor lies on it.
    const exact::IntPoint middle = along(wall.a, wall.b, 0.5);
    exact::IntSegment trimmed = wall;
    for (exact::IntPoint* end : {&trimmed.a, &trimmed.b}) {
      const exact::IntPoint outer = *end;
      if (exact::on_floor(floor, outer) && !crosses_an_edge({middle, outer}, floor)) continue;
      double good = 0.0;
      double bad = 1.0;
      for (int step = 0; step < 40; ++step) {
        const double f = (good + bad) / 2;
        const exact::IntPoint p = along(middle, outer, f);
        if (exact::on_floor(floor, p) && !crosses_an_edge({middle, p}, floor)) {
          good = f;
        } else {
          bad = f;
        }
      }
      *end = along(middle, outer, good);
    }
    if (trimmed.a != trimmed.b && fits(trimmed)) kept.push_back(trimmed);
  }
  return kept;
}

// A room, its walls and its sites on the proof's mesh; `ok` false when fewer than k sites stand
// in the floor's box or no mesh holds them.
struct Meshed {
  bool ok = false;
  Box box;
  exact::Snapping snapping;
  exact::SightObstacles obstacles;
  std::vector<exact::IntPoint> points;
  double slack = 0.0;

  Point metres(double x, double y) const {
    const Point where{box.x0 + (x + snapping.shift_x) * snapping.step,
                      box.y0 + (y + snapping.shift_y) * snapping.step};
    return {std::clamp(where.x, box.x0, box.x1), std::clamp(where.y, box.y0, box.y1)};
  }
};

Meshed meshed(const Polygon& room, std::span<const WallSegment> walls, std::span<const Point> sites,
              int k) {
  Meshed m;
  m.box = exact::outline_bounds(room);
  if (k < 1 || sites.size() < static_cast<std::size_t>(k)) return m;
  // A site off the floor's box sees nothing.
  std::vector<Point> inside;
  for (const Point& s : sites) {
    if (s.x >= m.box.x0 && s.x <= m.box.x1 && s.y >= m.box.y0 && s.y <= m.box.y1) {
      inside.push_back(s);
    }
  }
  exact::Relevant relevant;
  exact::select_relevant(m.box, inside, 0.0, relevant);
  m.snapping = relevant.snapping;
  if (relevant.sites.size() < static_cast<std::size_t>(k) || m.snapping.step == infinity) {
    return m;
  }
  const double moved = exact::snap(relevant.sites, m.box, m.snapping, m.points);
  exact::IntPolygon& polygon = m.obstacles.floor;
  double shifted = exact::snap(room.outline, m.box, m.snapping, polygon.corners);
  polygon.ring_ends.push_back(polygon.corners.size());
  std::vector<exact::IntPoint> ring;
  for (const Ring& hole : room.holes) {
    if (hole.empty()) continue;
    shifted = std::max(shifted, exact::snap(hole, m.box, m.snapping, ring));
    polygon.corners.insert(polygon.corners.end(), ring.begin(), ring.end());
    polygon.ring_ends.push_back(polygon.corners.size());
  }
  std::vector<Point> ends;
  for (const WallSegment& w : walls) {
    ends.push_back(w.from);
    ends.push_back(w.to);
  }
  std::vector<exact::IntPoint> snapped_ends;
  exact::snap(ends, m.box, m.snapping, snapped_ends);
  std::vector<exact::IntSegment> segments;
  for (std::size_t i = 0; i + 1 < snapped_ends.size(); i += 2) {
    segments.push_back({snapped_ends[i], snapped_ends[i + 1]});
  }
  m.obstacles.walls = cut_at_crossings(kept_on_floor(std::move(segments), polygon));
  m.slack = moved == 0 && shifted == 0 ? 0.0 : exact::raised(moved + shifted);
  m.ok = true;
  return m;
}

}  // namespace

CoveringRadius sight_covering_radius(const Polygon& room, std::span<const WallSegment> walls,
                                     std::span<const Point> sites, int k, double reach) {
  if (room.outline.empty()) return {0.0, {}};
  const Meshed m = meshed(room, walls, sites, k);
  if (!m.ok) return {infinity, {m.box.x0, m.box.y0}};
  const exact::Candidate worst =
      exact::worst_kth_in_sight(m.obstacles, m.points, k, reach / m.snapping.step);
  return {exact::to_metres(worst.distance, m.slack, m.snapping.step), m.metres(worst.x, worst.y)};
}

std::vector<Point> sight_points_beyond(const Polygon& room, std::span<const WallSegment> walls,
                                       std::span<const Point> sites, int k, double reach) {
  if (room.outline.empty()) return {};
  const Meshed m = meshed(room, walls, sites, k);
  if (!m.ok) return {{m.box.x0, m.box.y0}};
  std::vector<exact::Candidate> found =
      exact::kth_beyond_in_sight(m.obstacles, m.points, k, reach / m.snapping.step);
  std::sort(found.begin(), found.end(), [](const exact::Candidate& a, const exact::Candidate& b) {
    return a.distance > b.distance;
  });
  std::vector<Point> points;
  for (const exact::Candidate& c : found) points.push_back(m.metres(c.x, c.y));
  return points;
}

}  // namespace sensor_grid
