// Every candidate point tried against every site: O(n^4). A stand-in for small layouts until
// the Voronoi diagram takes its place.
#include "covering_radius.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace sensor_grid {
namespace {

double nearest(const Site& p, std::span<const Site> sites) {
  double best = std::numeric_limits<double>::infinity();
  for (const Site& s : sites) {
    best = std::min(best, std::hypot(p.x - s.x, p.y - s.y));
  }
  return best;
}

bool inside(const Box& box, const Site& p) {
  return p.x >= box.x0 && p.x <= box.x1 && p.y >= box.y0 && p.y <= box.y1;
}

}  // namespace

CoveringRadius covering_radius(const Box& region, std::span<const Site> sites) {
  CoveringRadius worst{-1.0, {region.x0, region.y0}};
  const auto consider = [&](const Site& p) {
    const double d = nearest(p, sites);
    if (d > worst.distance) {
      worst = {d, p};
    }
  };
  for (const Site& corner : {Site{region.x0, region.y0}, Site{region.x1, region.y0},
                             Site{region.x0, region.y1}, Site{region.x1, region.y1}}) {
    consider(corner);
  }
  const std::size_t n = sites.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      const Site& a = sites[i];
      const Site& b = sites[j];
      // Points p with |p - a| = |p - b|: (b - a).p = (|b|^2 - |a|^2) / 2.
      const double nx = b.x - a.x;
      const double ny = b.y - a.y;
      const double c = (b.x * b.x + b.y * b.y - a.x * a.x - a.y * a.y) / 2;
      if (ny != 0) {
        for (const double x : {region.x0, region.x1}) {
          const Site p{x, (c - nx * x) / ny};
          if (inside(region, p)) consider(p);
        }
      }
      if (nx != 0) {
        for (const double y : {region.y0, region.y1}) {
          const Site p{(c - ny * y) / nx, y};
          if (inside(region, p)) consider(p);
        }
      }
      for (std::size_t k = j + 1; k < n; ++k) {
        const Site& e = sites[k];
        const double bx = b.x - a.x, by = b.y - a.y, cx = e.x - a.x, cy = e.y - a.y;
        const double d = 2 * (bx * cy - by * cx);
        if (d == 0) continue;
        const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
        const Site p{a.x + (cy * b2 - by * c2) / d, a.y + (bx * c2 - cx * b2) / d};
        if (inside(region, p)) consider(p);
      }
    }
  }
  // Rounding in the candidates: keep the figure an upper bound in this stand-in.
  worst.distance *= 1.0 + 1e-9;
  return worst;
}

}  // namespace sensor_grid
