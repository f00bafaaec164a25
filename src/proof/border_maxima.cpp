// Along a wall the squared distance to site i is (t - u_i)^2 + (a - v_i)^2 = t^2 + c_i - 2 u_i t
// with c_i = u_i^2 + (a - v_i)^2, where t runs along the wall, u is the site's coordinate along
// it and v the one across. The nearest site is the lowest of the lines c_i - 2 u_i t, so the
// distance along a wall is a chain of convex pieces whose largest values lie where two lines
// cross or at the ends: a lower envelope of lines, built exactly in 128-bit integers.
#include "proof/border_maxima.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "proof/exact_root.h"

namespace sensor_grid::exact {
namespace {

struct Line {
  std::int64_t u = 0;  // the site's coordinate along the wall
  std::int64_t v = 0;  // its coordinate across
  int128 c = 0;        // u^2 + (a - v)^2
};

// Whether `middle` is nowhere strictly below both neighbours, whose coordinates along the wall
// are smaller and larger: where it meets `right` is not after where it meets `left`.
bool hidden(const Line& left, const Line& middle, const Line& right) {
  return (right.c - middle.c) * (middle.u - left.u) <= (middle.c - left.c) * (right.u - middle.u);
}

struct Wall {
  std::int64_t across = 0;  // the wall's coordinate across it
  std::int64_t from = 0;    // its ends along it
  std::int64_t to = 0;
  bool vertical = false;  // x = across, running along y
};

std::int64_t get_x(const IntPoint& p) { return p.x; }
std::int64_t get_y(const IntPoint& p) { return p.y; }

// The lower envelope of the sites' lines along the wall, left to right. `sites` are sorted by
// their coordinate along the wall, then across.
template <typename Along, typename Across>
void build_hull(const Wall& wall, std::span<const IntPoint> sites, Along along, Across across,
                std::vector<Line>& hull) {
  hull.clear();
  for (std::size_t i = 0; i < sites.size();) {
    // Of the sites level with each other along the wall, the one nearest to it.
    const std::int64_t u = along(sites[i]);
    std::int64_t best_v = across(sites[i]);
    std::int64_t best_gap = std::abs(wall.across - best_v);
    for (++i; i < sites.size() && along(sites[i]) == u; ++i) {
      const std::int64_t v = across(sites[i]);
      const std::int64_t gap = std::abs(wall.across - v);
      if (gap < best_gap) {
        best_v = v;
        best_gap = gap;
      }
    }
    const Line line{u, best_v, int128{u} * u + int128{best_gap} * best_gap};
    while (hull.size() >= 2 && hidden(hull[hull.size() - 2], hull.back(), line)) {
      hull.pop_back();
    }
    hull.push_back(line);
  }
}

// A point of a wall where the nearest site changes: it lies (along, across) / den from the
// nearer sites, at (x, y); `estimate` is its distance to them, to within a few roundings.
struct Crossing {
  int128 along_gap_den = 0;
  int128 across_gap_den = 0;
  int128 den = 1;
  double estimate = 0.0;
  double x = 0.0;
  double y = 0.0;
};

// Calls visit(crossing) for each crossing of `hull` strictly between the wall's ends.
template <typename Visit>
void for_each_crossing(const Wall& wall, const std::vector<Line>& hull, Visit visit) {
  for (std::size_t k = 0; k + 1 < hull.size(); ++k) {
    const Line& left = hull[k];
    const Line& right = hull[k + 1];
    // The lines meet at t = num / den.
    const int128 num = right.c - left.c;
    const int128 den = 2 * int128{right.u - left.u};
    if (num <= wall.from * den || num >= wall.to * den) {
      continue;
    }
    // The crossing lies (along, across) / den from the left line's site.
    const int128 along_gap_den = num - left.u * den;
    const int128 across_gap_den = int128{wall.across - left.v} * den;
    const double along_gap = static_cast<double>(along_gap_den) / static_cast<double>(den);
    const auto across_gap = static_cast<double>(wall.across - left.v);
    const double estimate = std::sqrt(along_gap * along_gap + across_gap * across_gap);
    const double t = static_cast<double>(num) / static_cast<double>(den);
    const auto a = static_cast<double>(wall.across);
    visit(Crossing{along_gap_den, across_gap_den, den, estimate, wall.vertical ? a : t,
                   wall.vertical ? t : a});
  }
}

// Calls visit(crossing) for each crossing of the box's four walls, the vertical ones first.
template <typename Visit>
void for_each_wall_crossing(const IntBox& box, std::span<const IntPoint> by_x,
                            std::span<const IntPoint> by_y, Visit visit) {
  std::vector<Line> hull;
  hull.reserve(by_x.size());
  for (const std::int32_t x : {box.x0, box.x1}) {
    const Wall wall{x, box.y0, box.y1, true};
    build_hull(wall, by_y, get_y, get_x, hull);
    for_each_crossing(wall, hull, visit);
  }
  for (const std::int32_t y : {box.y0, box.y1}) {
    const Wall wall{y, box.x0, box.x1, false};
    build_hull(wall, by_x, get_x, get_y, hull);
    for_each_crossing(wall, hull, visit);
  }
}

// The squared distance from `corner` to its nearest site, and the offset to that site.
struct Nearest {
  int128 squared = -1;
  int128 dx = 0;
  int128 dy = 0;
};

Nearest nearest_site(const IntPoint& corner, std::span<const IntPoint> sites) {
  Nearest nearest;
  for (const IntPoint& site : sites) {
    const int128 dx = std::int64_t{site.x} - corner.x;
    const int128 dy = std::int64_t{site.y} - corner.y;
    const int128 squared = dx * dx + dy * dy;
    if (nearest.squared < 0 || squared < nearest.squared) nearest = {squared, dx, dy};
  }
  return nearest;
}

}  // namespace

Candidate worst_on_border(const IntBox& box, std::span<const IntPoint> by_x,
                          std::span<const IntPoint> by_y) {
  Candidate worst;
  const IntPoint corners[] = {
      {box.x0, box.y0}, {box.x1, box.y0}, {box.x0, box.y1}, {box.x1, box.y1}};
  for (const IntPoint& corner : corners) {
    const Nearest nearest = nearest_site(corner, by_x);
    const double estimate = std::sqrt(static_cast<double>(nearest.squared));
    consider(worst, raised(estimate), corner.x, corner.y,
             [&] { return root_up(nearest.dx, nearest.dy, 1, estimate); });
  }
  for_each_wall_crossing(box, by_x, by_y, [&](const Crossing& crossing) {
    consider(worst, raised(crossing.estimate), crossing.x, crossing.y, [&] {
      return root_up(crossing.along_gap_den, crossing.across_gap_den, crossing.den,
                     crossing.estimate);
    });
  });
  return worst;
}

void note_border(const IntBox& box, std::span<const IntPoint> by_x, std::span<const IntPoint> by_y,
                 VertexMap& map) {
  const auto note = [&](double x, double y, double estimate) {
    double& most = map.most[map.cell_of(x, y)];
    most = std::max(most, raised(estimate));
  };
  const IntPoint corners[] = {
      {box.x0, box.y0}, {box.x1, box.y0}, {box.x0, box.y1}, {box.x1, box.y1}};
  for (const IntPoint& corner : corners) {
    note(corner.x, corner.y, std::sqrt(static_cast<double>(nearest_site(corner, by_x).squared)));
  }
  for_each_wall_crossing(box, by_x, by_y, [&](const Crossing& crossing) {
    note(crossing.x, crossing.y, crossing.estimate);
  });
}

Candidate worst_on_stretches(std::span<const Stretch> stretches, std::span<const IntPoint> by_x,
                             std::span<const IntPoint> by_y) {
  Candidate worst;
  const auto consider_point = [&](const IntPoint& point) {
    const Nearest nearest = nearest_site(point, by_x);
    const double estimate = std::sqrt(static_cast<double>(nearest.squared));
    consider(worst, raised(estimate), point.x, point.y,
             [&] { return root_up(nearest.dx, nearest.dy, 1, estimate); });
  };
  std::vector<Line> hull;
  for (const Stretch& s : stretches) {
    consider_point(s.vertical ? IntPoint{s.across, s.from} : IntPoint{s.from, s.across});
    consider_point(s.vertical ? IntPoint{s.across, s.to} : IntPoint{s.to, s.across});
    const Wall wall{s.across, s.from, s.to, s.vertical};
    if (s.vertical) {
      build_hull(wall, by_y, get_y, get_x, hull);
    } else {
      build_hull(wall, by_x, get_x, get_y, hull);
    }
    for_each_crossing(wall, hull, [&](const Crossing& crossing) {
      consider(worst, raised(crossing.estimate), crossing.x, crossing.y, [&] {
        return root_up(crossing.along_gap_den, crossing.across_gap_den, crossing.den,
                       crossing.estimate);
      });
    });
  }
  return worst;
}

}  // namespace sensor_grid::exact
