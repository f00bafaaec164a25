#include "voronoi_vertices.h"

#include <boost/polygon/voronoi_builder.hpp>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace sensor_grid::grid {
namespace {

// The circumcircle of three grid points: its centre is a + (ux, uy) / d.
struct Circumcircle {
  int128 ux = 0;
  int128 uy = 0;
  int128 d = 0;  // positive, or 0 when the points are collinear
};

Circumcircle circumcircle(const GridPoint& a, const GridPoint& b, const GridPoint& c) {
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

bool inside(const GridBox& box, const GridPoint& a, const Circumcircle& circle) {
  const int128 x = a.x * circle.d + circle.ux;
  const int128 y = a.y * circle.d + circle.uy;
  return box.x0 * circle.d <= x && x <= box.x1 * circle.d && box.y0 * circle.d <= y &&
         y <= box.y1 * circle.d;
}

// Receives the events of Boost's sweep in place of a voronoi_diagram: an edge is only the pair
// of sites it separates, and each vertex is measured as soon as the sweep reaches it, so the
// memory is a few words per site.
class VertexSink {
 public:
  VertexSink(const GridBox& box, std::span<const GridPoint> sites) : box_(box), sites_(sites) {}

  const GridCandidate& worst() const { return worst_; }

  void _reserve(std::size_t sites) { edges_.reserve(3 * sites); }

  template <typename Site>
  void _process_single_site(const Site&) {}

  template <typename Site>
  std::pair<void*, void*> _insert_new_edge(const Site& first, const Site& second) {
    return add_edge(index(first), index(second));
  }

  // The sweep meets a vertex: the arcs of sites a, b and c, separated by the edges (a, b) and
  // (b, c), close in b; a new edge (a, c) starts there.
  template <typename Site, typename Circle>
  std::pair<void*, void*> _insert_new_edge(const Site& first, const Site& third, const Circle&,
                                           void* first_second, void*) {
    const std::uint32_t a = index(first);
    const std::uint32_t c = index(third);
    const auto& [p, q] = edges_[from_handle(first_second)];
    measure(a, p == a ? q : p, c);
    return add_edge(a, c);
  }

  void _build() {}

 private:
  template <typename Site>
  static std::uint32_t index(const Site& site) {
    return static_cast<std::uint32_t>(site.initial_index());
  }

  // Boost keeps an edge as an opaque pointer it never follows: here, an index into `edges_`,
  // plus one so that it is never null.
  static void* to_handle(std::size_t edge) { return reinterpret_cast<void*>(edge + 1); }
  static std::size_t from_handle(void* handle) {
    return reinterpret_cast<std::uintptr_t>(handle) - 1;
  }

  std::pair<void*, void*> add_edge(std::uint32_t a, std::uint32_t b) {
    edges_.emplace_back(a, b);
    void* handle = to_handle(edges_.size() - 1);
    return {handle, handle};
  }

  void measure(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const GridPoint& pa = sites_[a];
    const Circumcircle circle = circumcircle(pa, sites_[b], sites_[c]);
    if (circle.d == 0 || !inside(box_, pa, circle)) {
      return;
    }
    const auto ux = static_cast<double>(circle.ux);
    const auto uy = static_cast<double>(circle.uy);
    const auto d = static_cast<double>(circle.d);
    keep_larger(worst_, {raised(std::sqrt(ux * ux + uy * uy) / d), pa.x + ux / d, pa.y + uy / d});
  }

  GridBox box_;
  std::span<const GridPoint> sites_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> edges_;
  GridCandidate worst_;
};

}  // namespace

GridCandidate worst_voronoi_vertex(const GridBox& box, std::span<const GridPoint> sites) {
  if (sites.size() < 3) {
    return {};
  }
  boost::polygon::voronoi_builder<std::int32_t> builder;
  for (const GridPoint& site : sites) {
    builder.insert_point(site.x, site.y);
  }
  VertexSink sink(box, sites);
  builder.construct(&sink);
  return sink.worst();
}

}  // namespace sensor_grid::grid
