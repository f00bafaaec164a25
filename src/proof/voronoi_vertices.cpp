#include "proof/voronoi_vertices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "proof/exact_root.h"
#include "proof/mesh_floor.h"
#include "proof/voronoi_events.h"

namespace sensor_grid::exact {
namespace {

// The circumcircle of three mesh points: its centre is a + (ux, uy) / d. With coordinates below
// 2^31 in magnitude, every product here and in `inside` stays below 2^100.
struct Circumcircle {
  int128 ux = 0;
  int128 uy = 0;
  int128 d = 0;  // positive, or 0 when the points are collinear
};

Circumcircle circumcircle(const IntPoint& a, const IntPoint& b, const IntPoint& c) {
  const std::int64_t bx = std::int64_t{b.x} - a.x;
  const std::int64_t by = std::int64_t{b.y} - a.y;
  const std::int64_t cx = std::int64_t{c.x} - a.x;
  const std::int64_t cy = std::int64_t{c.y} - a.y;
  const int128 b2 = int128{bx} * bx + int128{by} * by;
  const int128 c2 = int128{cx} * cx + int128{cy} * cy;
  Circumcircle circle{cy * b2 - by * c2, bx * c2 - cx * b2,
                      2 * (int128{bx} * cy - int128{by} * cx)};
  if (circle.d < 0) {
    circle = {-circle.ux, -circle.uy, -circle.d};
  }
  return circle;
}

bool inside(const IntBox& box, const IntPoint& a, const Circumcircle& circle) {
  const int128 x = a.x * circle.d + circle.ux;
  const int128 y = a.y * circle.d + circle.uy;
  return box.x0 * circle.d <= x && x <= box.x1 * circle.d && box.y0 * circle.d <= y &&
         y <= box.y1 * circle.d;
}

bool inside(const MeshFloor& floor, const IntPoint& a, const Circumcircle& circle) {
  return floor.contains(a, circle.ux, circle.uy, circle.d);
}

// The part of a floor in a box.
struct FloorInBox {
  const IntBox& box;
  const MeshFloor& floor;
};

bool inside(const FloorInBox& region, const IntPoint& a, const Circumcircle& circle) {
  return inside(region.box, a, circle) && inside(region.floor, a, circle);
}

// Whether (x, y) lies within a step of the box.
bool near(const IntBox& box, double x, double y) {
  return box.x0 - 1.0 <= x && x <= box.x1 + 1.0 && box.y0 - 1.0 <= y && y <= box.y1 + 1.0;
}

// Measures each vertex of the diagram as the sweep reaches it. `Region` is an IntBox, a
// MeshFloor or a FloorInBox; a vertex is measured exactly only when it may be the farthest, and
// only then is it tested against the region.
template <typename Region>
class VertexMeasure {
 public:
  VertexMeasure(const Region& region, std::span<const IntPoint> sites, const Candidate& worst,
                VertexMap* map = nullptr)
      : region_(region), sites_(sites), worst_(worst), map_(map) {}

  const Candidate& worst() const { return worst_; }

  // The vertex where the cells of sites a, b and c meet.
  void operator()(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const IntPoint& pa = sites_[a];
    const Circumcircle circle = circumcircle(pa, sites_[b], sites_[c]);
    if (circle.d == 0) {
      return;
    }
    const auto ux = static_cast<double>(circle.ux);
    const auto uy = static_cast<double>(circle.uy);
    const auto d = static_cast<double>(circle.d);
    const double estimate = std::sqrt(ux * ux + uy * uy) / d;
    if constexpr (std::is_same_v<Region, IntBox>) {
      if (map_ != nullptr) note(pa.x + ux / d, pa.y + uy / d, estimate);
    }
    if (!(raised(estimate) > worst_.distance) || !inside(region_, pa, circle)) {
      return;
    }
    keep_larger(worst_,
                {root_up(circle.ux, circle.uy, circle.d, estimate), pa.x + ux / d, pa.y + uy / d});
  }

 private:
  // Notes a vertex near the box in the map: one that lies a little outside, by rounding or on
  // the border, raises its cell no more than a vertex inside would.
  void note(double x, double y, double distance) {
    if (!near(region_, x, y)) return;
    double& most = map_->most[map_->cell_of(x, y)];
    most = std::max(most, raised(distance));
  }

  const Region& region_;
  std::span<const IntPoint> sites_;
  Candidate worst_;
  VertexMap* map_;
};

template <typename Region>
Candidate worst_vertex_in(const Region& region, std::span<const IntPoint> sites,
                          const Candidate& worst, VertexMap* map = nullptr) {
  if (sites.size() < 3) {
    return worst;
  }
  VertexMeasure<Region> measure(region, sites, worst, map);
  for_each_voronoi_vertex(sites, measure);
  return measure.worst();
}

}  // namespace

std::size_t VertexMap::cell_of(double x, double y) const {
  const auto index = [&](double value, std::int64_t from, std::int64_t count) {
    const double k = std::floor((value - static_cast<double>(from)) / static_cast<double>(size));
    return static_cast<std::size_t>(std::clamp(k, 0.0, static_cast<double>(count - 1)));
  };
  return index(y, y0, up) * static_cast<std::size_t>(across) + index(x, x0, across);
}

void VertexMap::merge(const VertexMap& other) {
  for (std::size_t k = 0; k < most.size(); ++k) most[k] = std::max(most[k], other.most[k]);
}

Candidate worst_voronoi_vertex(const IntBox& box, std::span<const IntPoint> sites) {
  return worst_vertex_in(box, sites, {});
}

Candidate worst_voronoi_vertex(const IntBox& box, std::span<const IntPoint> sites, VertexMap& map) {
  return worst_vertex_in(box, sites, {}, &map);
}

Candidate worst_voronoi_vertex(const MeshFloor& floor, std::span<const IntPoint> sites,
                               const Candidate& worst) {
  return worst_vertex_in(floor, sites, worst);
}

Candidate worst_voronoi_vertex(const IntBox& box, const MeshFloor& floor,
                               std::span<const IntPoint> sites) {
  return worst_vertex_in(FloorInBox{box, floor}, sites, {});
}

}  // namespace sensor_grid::exact
