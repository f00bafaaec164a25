#include "proof/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace sensor_grid::exact {

Difference difference(double a, double b) {
  const double value = a - b;
  const double b_part = value - a;
  const double a_part = value - b_part;
  return {value, (a - a_part) - (b + b_part)};
}

double farthest_corner_squared(const Box& box, const Point& site) {
  const double dx = std::max(std::abs(site.x - box.x0), std::abs(site.x - box.x1));
  const double dy = std::max(std::abs(site.y - box.y0), std::abs(site.y - box.y1));
  return dx * dx + dy * dy;
}

Box outline_bounds(const Polygon& room) {
  Box box{room.outline.front().x, room.outline.front().y, room.outline.front().x,
          room.outline.front().y};
  for (const Point& p : room.outline) {
    box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
           std::max(box.y1, p.y)};
  }
  return box;
}

double box_distance_squared(const Box& box, const Point& site) {
  const double dx = std::max({box.x0 - site.x, site.x - box.x1, 0.0});
  const double dy = std::max({box.y0 - site.y, site.y - box.y1, 0.0});
  return dx * dx + dy * dy;
}

void select_relevant(const Box& box, std::span<const Point> sites, double bound_squared,
                     Relevant& relevant) {
  std::vector<Point> kept;
  bool dropped = false;
  const double reach = raised(raised(bound_squared));
  double lo_x = 0.0;
  double lo_y = 0.0;
  double hi_x = box.x1 - box.x0;
  double hi_y = box.y1 - box.y0;
  for (std::size_t i = 0; i < sites.size(); ++i) {
    const Point& site = sites[i];
    if (box_distance_squared(box, site) > reach) {
      if (!dropped) {
        kept.assign(sites.begin(), sites.begin() + static_cast<std::ptrdiff_t>(i));
        dropped = true;
      }
      continue;
    }
    if (dropped) {
      kept.push_back(site);
    }
    const double x = site.x - box.x0;
    const double y = site.y - box.y0;
    lo_x = std::min(lo_x, x);
    hi_x = std::max(hi_x, x);
    lo_y = std::min(lo_y, y);
    hi_y = std::max(hi_y, y);
  }
  relevant.kept = std::move(kept);
  relevant.sites = dropped ? std::span<const Point>(relevant.kept) : sites;

  const double half = raised(std::max(hi_x - lo_x, hi_y - lo_y) / 2);
  Snapping& snapping = relevant.snapping;
  if (!(half < largest_half)) {
    snapping.step = std::numeric_limits<double>::infinity();
    return;
  }
  int exponent = 0;
  std::frexp(half / mesh_limit, &exponent);
  snapping.step = half > 0 ? std::max(std::ldexp(1.0, exponent), smallest_step) : smallest_step;
  snapping.shift_x = std::nearbyint((lo_x / 2 + hi_x / 2) / snapping.step);
  snapping.shift_y = std::nearbyint((lo_y / 2 + hi_y / 2) / snapping.step);
}

double snap(std::span<const Point> points, const Box& box, const Snapping& snapping,
            std::vector<IntPoint>& snapped) {
  snapped.clear();
  snapped.reserve(points.size());
  double most_squared = 0.0;  // in mesh steps
  double most_x = 0.0;
  double most_y = 0.0;
  for (const Point& point : points) {
    const Difference x = difference(point.x, box.x0);
    const Difference y = difference(point.y, box.y0);
    const double kx = std::nearbyint(x.value / snapping.step);
    const double ky = std::nearbyint(y.value / snapping.step);
    snapped.push_back({static_cast<std::int32_t>(kx - snapping.shift_x),
                       static_cast<std::int32_t>(ky - snapping.shift_y)});
    // Both subtractions are exact: the terms are within a factor two of each other or k is 0.
    // The divisions by the step, a power of two, are exact too.
    const double dx = std::abs(((x.value - kx * snapping.step) + x.error) / snapping.step);
    const double dy = std::abs(((y.value - ky * snapping.step) + y.error) / snapping.step);
    most_squared = std::max(most_squared, dx * dx + dy * dy);
    most_x = std::max(most_x, dx);
    most_y = std::max(most_y, dy);
  }
  // Squares of displacements below 2^-511 steps may have vanished: bound them by the sides.
  return most_squared >= 0x1p-900 ? raised(std::sqrt(most_squared)) : raised(most_x + most_y);
}

double to_metres(double distance, double moved, double step) {
  // On points that did not move, the distance is the true one rounded up to a double, and so
  // exact whenever the true one is a double; the scaling by the step is exact too, unless the
  // product is subnormal.
  const bool exact = moved == 0;
  const double scaled = (exact ? distance : raised(distance + moved)) * step;
  // A product that may have been rounded down to a subnormal is raised by the least step; a
  // distance of exactly 0 stays 0.
  return exact && scaled == 0.0 ? 0.0
         : scaled < std::numeric_limits<double>::min()
             ? scaled + std::numeric_limits<double>::denorm_min()
         : exact ? scaled
                 : raised(scaled);
}

}  // namespace sensor_grid::exact
